#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/CompanionMovement.hpp"
#include "TavraKit/PixelSprite.hpp"

#include <optional>
#include <string>

namespace tavras {

// One entry of the companion catalogue.
struct BuiltInPet {
    std::string id;
    std::string name;
    std::string sprite;
    // Shown beside the pet while it sleeps.
    std::optional<SpriteReference> snore;
    std::optional<CompanionMovement> movement;

    // Throws ContentError::invalidScene with the id "pet <id>" when the
    // library cannot draw this pet.
    void validate(SpriteLibrary const&) const;

    static BuiltInPet decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(BuiltInPet const&) const = default;
};

}
