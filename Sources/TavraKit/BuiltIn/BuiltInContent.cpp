/*
 * Turns the embedded JSON texts into the shipped catalogue. Each loader hands validatedList a
 * check bound to what was loaded earlier: the sprite library for scenes and pets, their ids for
 * looks. The loaders cache nothing; only the fixed id lists at the end are kept between calls.
 */
#include "TavraKit/BuiltIn/BuiltInContent.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/BuiltInTexts.hpp"
#include "TavraKit/BuiltIn/ValidatedList.hpp"
#include "TavraKit/Look.hpp"

namespace tavras {

SpriteLibrary BuiltInContent::spriteLibrary()
{
    auto sprites = PixelSprite::decodeList(BuiltInTexts::sprites1);
    auto second = PixelSprite::decodeList(BuiltInTexts::sprites2);
    // Joined before the library is built, so it receives the sprites of both texts at once.
    sprites.insert(sprites.end(), std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()));
    return SpriteLibrary(std::move(sprites));
}

std::vector<SceneDefinition> BuiltInContent::scenes(SpriteLibrary const& library)
{
    return validatedList<SceneDefinition>(BuiltInTexts::scenes, [&](SceneDefinition const& scene) { scene.validate(library); });
}

std::vector<BuiltInPet> BuiltInContent::pets(SpriteLibrary const& library)
{
    return validatedList<BuiltInPet>(BuiltInTexts::pets, [&](BuiltInPet const& pet) { pet.validate(library); });
}

std::vector<Look> BuiltInContent::looks(std::set<std::string> const& sceneIDs, std::set<std::string> const& petIDs)
{
    return validatedList<Look>(BuiltInTexts::looks, [&](Look const& look) { look.validate(sceneIDs, petIDs); });
}

std::vector<Look> BuiltInContent::shippedLooks()
{
    // One library serves both scenes and pets, and the ids collected from them are what the looks
    // are checked against.
    auto const library = spriteLibrary();
    std::set<std::string> sceneIDs, petIDs;
    for (auto const& scene : scenes(library))
        sceneIDs.insert(scene.id);
    for (auto const& pet : pets(library))
        petIDs.insert(pet.id);
    return looks(sceneIDs, petIDs);
}

std::vector<std::string> const& BuiltInContent::finalCompanionIDs()
{
    // Written by hand, not derived from the pets text, so a change to the pets there must be
    // repeated here in the same order. Built on the first call, and the returned reference stays
    // valid afterwards.
    static std::vector<std::string> const ids { "mochi", "shadow", "scout", "bean", "cotton", "fern", "mossy", "pebble", "puddle", "shelly" };
    return ids;
}

std::set<std::string> const& BuiltInContent::companionCandidateIDs()
{
    static std::set<std::string> const ids;
    return ids;
}

std::set<std::string> const& BuiltInContent::sceneCandidateIDs()
{
    static std::set<std::string> const ids;
    return ids;
}

}
