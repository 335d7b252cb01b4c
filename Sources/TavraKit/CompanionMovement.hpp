#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/CompanionSpot.hpp"

#include <optional>

namespace tavras {

// How the companion moves: its pace, and a spot where it stays instead of roaming.
struct CompanionMovement {
    double speed = 1.0;
    std::optional<CompanionSpot> spot {};

    static CompanionMovement const standard;

    // Also reads the former form: a "stationary" path with anchors.
    static CompanionMovement decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(CompanionMovement const&) const = default;
};

}
