#pragma once

#include "TavraKit/DockRect.hpp"
#include "TavraKit/Widgets/WidgetGrid.hpp"
#include "TavraKit/Widgets/WidgetGuide.hpp"

#include <optional>
#include <vector>

// Widgets placed freely: snapping while dragged, and moving a dropped
// widget inside the area's margins and off the others.
namespace tavras::WidgetArrange {

inline constexpr double snapDistance = 8;

struct Snapped {
    DockRect frame;
    std::vector<WidgetGuide> guides;

    bool operator==(Snapped const&) const = default;
};

// Each axis moves by at most `distance` to the nearest edge, centre or
// neighbour line; the guides are the lines the snapped frame meets.
Snapped snap(DockRect const& frame, std::vector<DockRect> const& others, DockRect const& area, double distance = snapDistance);
// Inside the margins, on whole points; too large a frame sits at the
// inner left or bottom edge.
DockRect clamped(DockRect const& frame, DockRect const& area);
// The nearest spot inside the margins clear of the occupied rectangles.
std::optional<DockRect> nearestFree(DockRect const& frame, std::vector<DockRect> const& occupied, DockRect const& area);
WidgetGrid::Frames place(std::vector<WidgetGrid::Request> const& requests, DockRect const& area, std::vector<DockRect> const& avoiding);

}
