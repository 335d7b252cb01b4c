#include "TavraKit/BuiltIn/BuiltInContent.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/BuiltInTexts.hpp"
#include "TavraKit/Look.hpp"

namespace tavras {

namespace {

template<class T>
std::vector<T> validated(std::string_view text, auto const& validate)
{
    auto list = platform::decodeJson<std::vector<T>>(text);
    for (auto const& entry : list)
        validate(entry);
    return list;
}

}

SpriteLibrary BuiltInContent::spriteLibrary()
{
    auto sprites = PixelSprite::decodeList(BuiltInTexts::sprites1);
    auto second = PixelSprite::decodeList(BuiltInTexts::sprites2);
    sprites.insert(sprites.end(), std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()));
    return SpriteLibrary(std::move(sprites));
}

std::vector<SceneDefinition> BuiltInContent::scenes(SpriteLibrary const& library)
{
    return validated<SceneDefinition>(BuiltInTexts::scenes, [&](SceneDefinition const& scene) { scene.validate(library); });
}

std::vector<BuiltInPet> BuiltInContent::pets(SpriteLibrary const& library)
{
    return validated<BuiltInPet>(BuiltInTexts::pets, [&](BuiltInPet const& pet) { pet.validate(library); });
}

std::vector<Look> BuiltInContent::looks(std::set<std::string> const& sceneIDs, std::set<std::string> const& petIDs)
{
    return validated<Look>(BuiltInTexts::looks, [&](Look const& look) { look.validate(sceneIDs, petIDs); });
}

std::vector<std::string> const& BuiltInContent::finalCompanionIDs()
{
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
