#pragma once

#include "Platform/Geometry.hpp"
#include "TavraKit/DockGlass.hpp"
#include "TavraKit/DockRect.hpp"
#include "TavraKit/Widgets/DockEnd.hpp"

#include <optional>
#include <vector>

namespace tavras {

// Where the widgets placed in the Dock row sit: on the Dock's line, outside
// the glass, growing outward from its two ends. A bottom Dock starts at the
// glass's smaller x; a side Dock starts at its larger y (y up). Points.
namespace DockWidgetLayout {

inline constexpr double gap = 6;
inline constexpr double clearance = 10;
inline constexpr double margin = 8;

struct Lengths {
    double full = 0;
    double compact = 0;

    bool operator==(Lengths const&) const = default;
};

struct Placed {
    DockRect frame;
    bool compact = false;

    bool operator==(Placed const&) const = default;
};

struct Slot {
    // From the first widget's near edge.
    double start = 0;
    double length = 0;
    bool compact = false;

    bool operator==(Slot const&) const = default;
};

double tileThickness(DockGlass const& glass);
double magnificationReach(double tileSize, std::optional<double> magnifiedSize);

// One result per widget, in the order of `lengths`; a widget beyond the end
// of `sides` sits at the end. Nothing for a widget that does not fit.
std::vector<std::optional<Placed>> place(std::vector<Lengths> const& lengths, std::vector<DockEnd> const& sides, DockGlass const& glass,
    DockRect area, double reach);
// What the more demanding end needs, with compact lengths.
double endRoom(std::vector<Lengths> const& lengths, std::vector<DockEnd> const& sides, double reach);
bool isOnDockLine(platform::Point point, DockGlass const& glass, double reach);
DockEnd end(platform::Point nearest, DockGlass const& glass);
// The widgets of one end: all full or all compact, the last ones dropped
// when even compact they do not fit.
std::vector<std::optional<Slot>> fit(std::vector<Lengths> const& lengths, double room);

}

}
