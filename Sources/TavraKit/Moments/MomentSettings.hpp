#pragma once

#include "Platform/JsonFwd.hpp"
#include "TavraKit/Moments/FocusAccess.hpp"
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
    // Quiet during a system Focus takes effect only where Focus can be read.
    bool quietsDuringFocus(FocusAccess access) const;
    // Whether a moment may show now: moments the person started always do;
    // others are held back during a known Focus when quiet is in effect.
    bool shows(MomentKind kind, FocusAccess access, std::optional<bool> focused) const;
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
