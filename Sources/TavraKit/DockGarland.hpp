#pragma once

#include "TavraKit/DockDecoration.hpp"
#include "TavraKit/DockRect.hpp"

#include <vector>

namespace tavras {

// Garlands hung around the Dock's glass: the glass's rounded rectangle grown
// by an offset and walked clockwise by arc length from the middle of its
// left side; the placement picks the stretches that carry a garland; each
// stretch is cut into equal swags that sag like a chain. Points in screen
// space (y up), angles in radians.
namespace DockGarland {

using Placement = DockDecoration::TopperPlacement;

// A closed range of the outline's parameter.
struct Range {
    double lower = 0;
    double upper = 0;
    bool operator==(Range const&) const = default;
};

// A point on an outline and the outline's outward unit normal there.
struct Pin {
    double x = 0;
    double y = 0;
    double outX = 0;
    double outY = 0;
    bool operator==(Pin const&) const = default;
};

// Shares of the glass height: the outline's offset, a swag's length, a swag's sag.
struct Hang {
    double gap = 0;
    double spacing = 0;
    double sag = 0;
    bool operator==(Hang const&) const = default;
};

inline constexpr Hang lights { 0.42, 1.6, 0.17 };
inline constexpr Hang pennants { 0.5, 1.7, 0.15 };
inline constexpr Hang stars { 0.6, 1.1, 0.1 };

// One ornament: where it hangs, how far its hanging direction is turned from
// straight down, the slant of the string there, and its parameter.
struct Spot {
    double x = 0;
    double y = 0;
    double turn = 0;
    double slant = 0;
    double along = 0;
    bool operator==(Spot const&) const = default;
};

// How far topper art may reach beyond the glass, in whole points.
struct Margins {
    double side = 0;
    double above = 0;
    double under = 0;
    bool operator==(Margins const&) const = default;
};

struct Outline {
    DockRect glass;
    double radius = 0;
    double offset = 0;

    // Arc length once around.
    double perimeter() const;
    // Any parameter, taken modulo the perimeter.
    Pin point(double at) const;
    std::vector<Range> stretches(Placement placement) const;
    std::vector<Range> swags(Range along, double spacing) const;

    bool operator==(Outline const&) const = default;
};

struct Drape {
    Outline outline;
    std::vector<std::vector<Range>> runs;
    // In points.
    double sag = 0;
    // 1 hangs inwards over the glass, −1 outwards.
    double fall = 1;

    Spot spot(Range swag, double at) const;
    std::vector<Spot> spots(Range swag, double every) const;

    bool operator==(Drape const&) const = default;
};

Margins margins(Placement placement, double thickness);
Drape drape(Placement placement, DockRect glass, double cornerRadius, Hang hang);

}

}
