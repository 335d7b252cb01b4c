#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/CompanionChoice.hpp"
#include "TavraKit/HomeStyle.hpp"

#include <map>
#include <string>

namespace tavras {

// The person's home setting: whether a home is shown, and the style picked
// per companion, keyed "builtin:<id>".
struct PetHome {
    enum class Place { desktop, none };

    static constexpr std::size_t maximumStyles = 200;

    Place place = Place::desktop;
    std::map<std::string, HomeStyle> styles;

    static std::string key(CompanionChoice const& choice);
    // `automatic` when none is stored.
    HomeStyle style(CompanionChoice const& choice) const;
    // Never `automatic`.
    HomeStyle resolvedStyle(CompanionChoice const& choice) const;

    // Fails only on a value that is not an object.
    static PetHome decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(PetHome const&) const = default;
};

constexpr platform::EnumTable<PetHome::Place, 2> storedTexts(PetHome::Place)
{
    return { "Place", { { { PetHome::Place::desktop, "desktop" }, { PetHome::Place::none, "none" } } } };
}

}
