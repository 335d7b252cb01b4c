#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/AmbienceKind.hpp"
#include "TavraKit/MediaReference.hpp"

#include <optional>

namespace tavras {

// A background sound: a built-in ambience or a sound file of the person.
// Exactly one of the two is meant to be set; `playable()` is the check.
struct AmbientSound {
    std::optional<AmbienceKind> kind {};
    std::optional<MediaReference> media {};
    double volume = 0;

    static AmbientSound builtIn(AmbienceKind kind, double volume) { return { kind, std::nullopt, volume }; }

    // The sound as it may be played, its volume clamped to 0...1.
    std::optional<AmbientSound> playable() const;

    static AmbientSound decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(AmbientSound const&) const = default;
};

}
