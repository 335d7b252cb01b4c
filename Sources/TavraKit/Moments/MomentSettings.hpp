#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/Moments/IslandStyle.hpp"
#include "TavraKit/Moments/MomentKind.hpp"

#include <array>
#include <optional>
#include <set>
#include <string>

namespace tavras {

// The rows of the moments settings page, in page order.
enum class MomentOption { kinds, quietDuringFocus, drops, musicControls };

inline constexpr std::array<MomentOption, 4> allMomentOptions {
    MomentOption::kinds, MomentOption::quietDuringFocus, MomentOption::drops, MomentOption::musicControls
};

// The person's choices about notch moments, stored under "moments".
struct MomentSettings {
    // The island is shown and shows moment cards.
    bool isEnabled = true;
    std::set<MomentKind> hiddenKinds;
    // Files may be dropped on the notch or the menu bar icon.
    bool dropsEnabled = true;
    bool musicControls = true;
    bool quietDuringFocus = true;
    IslandStyle islandStyle = IslandStyle::compact;

    static constexpr std::string_view islandOffReason = "Turn on Show the Island first.";

    bool shows(MomentKind kind) const;
    bool showsOwnCards() const { return isEnabled; }
    // The drop zone works whether or not the island is shown.
    bool dropsActive() const { return dropsEnabled; }
    bool musicControlsActive() const { return isEnabled && musicControls; }
    bool applies(MomentOption option) const;
    std::optional<std::string> inactiveReason(MomentOption option) const;

    // Reads key by key: a missing or unreadable key keeps its default.
    static MomentSettings decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(MomentSettings const&) const = default;
};

}
