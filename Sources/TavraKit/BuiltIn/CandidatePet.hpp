#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/BuiltInPet.hpp"

#include <optional>
#include <string>

namespace tavras {

// A companion under review, in the form of a built-in pet. Only read: its
// JSON is the pet's own object with "remakeOf" beside the pet's keys.
struct CandidatePet {
    BuiltInPet pet;
    // The pet this candidate would replace.
    std::optional<std::string> remakeOf {};

    std::string const& id() const { return pet.id; }

    static CandidatePet decode(platform::Decoder const&);

    bool operator==(CandidatePet const&) const = default;
};

}
