#pragma once

#include "TavraKit/DockOrientation.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// The hot corners the person has set on the macOS Dock, as room kept free at
// the ends of a Dock edge.
namespace DockEdgeCorners {

// The room at an end whose corner has an action.
inline constexpr double room = 6;

// Corner code ("tl", "tr", "bl", "br") to the corner's action number.
using Corners = std::map<std::string, int>;

// The macOS Dock's preferences, as far as the hot corners go.
struct Source {
    // The number stored under a key of the Dock's domain; absent when the
    // key holds no number (a boolean counts as the number 1 or 0).
    std::function<std::optional<double>(std::string const& key)> number;

    // The domain as the process's preferences in `folder` hold it.
    static Source preferences(std::filesystem::path const& folder);
    // The person's own preferences.
    static Source live();
};

inline constexpr std::string_view dockDomain = "com.apple.dock";

// Each corner whose "wvous-<code>-corner" value is a number, as a whole
// number; a corner without one is left out.
Corners read(Source const& source = Source::live());

struct Insets {
    double start = 0;
    double end = 0;

    bool operator==(Insets const&) const = default;
};

// Along the edge: bottom from "bl" to "br", left and right from the bottom
// corner to the top one. A corner counts when its action is above 1.
Insets insets(DockOrientation edge, Corners const& corners);

}

}
