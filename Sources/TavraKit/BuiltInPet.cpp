/*
 * Converts a built-in pet to and from JSON and checks it against a sprite library. Decoding does
 * not consult the library, so missing art shows only once `validate` is called.
 */
#include "TavraKit/BuiltInPet.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/ContentError.hpp"
#include "TavraKit/PetActivity.hpp"

namespace tavras {

void BuiltInPet::validate(SpriteLibrary const& library) const
{
    // Builds the error without throwing it; each check throws for itself, so the first fault found
    // is the one reported.
    auto fail = [this](std::string reason) { return ContentError::invalidScene("pet " + id, std::move(reason)); };

    // A null result has to be ruled out before the animations are read through it.
    auto const* art = library[sprite];
    if (!art)
        throw fail("uses missing sprite " + sprite);
    for (auto activity : platform::allCases<PetActivity>()) {
        std::string const animation(animationName(activity));
        if (!art->animations.contains(animation))
            throw fail("sprite " + sprite + " needs a \"" + animation + "\" animation");
    }
    // A pet without a snore skips this check; one that names it needs both the sprite and that
    // frame.
    if (snore && !library.hasFrame(snore->sprite, snore->frame))
        throw fail("snore uses missing art " + snore->sprite + "/" + snore->frame);
}

BuiltInPet BuiltInPet::decode(platform::Decoder const& d)
{
    BuiltInPet pet;
    pet.id = d.required<std::string>("id");
    pet.name = d.required<std::string>("name");
    pet.sprite = d.required<std::string>("sprite");
    pet.snore = d.optional<SpriteReference>("snore");
    pet.movement = d.optional<CompanionMovement>("movement");
    return pet;
}

void BuiltInPet::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("name", name);
    e.set("sprite", sprite);
    e.setIfPresent("snore", snore);
    e.setIfPresent("movement", movement);
}

}
