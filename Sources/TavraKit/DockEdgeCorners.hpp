#pragma once

#include "TavraKit/DockOrientation.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>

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
    // The number stored under a key of "com.apple.dock"; absent when the
    // key holds no number.
    std::function<std::optional<double>(std::string const& key)> number;

    static Source live();
};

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
