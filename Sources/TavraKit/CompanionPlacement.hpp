#pragma once

#include "TavraKit/ClosedRange.hpp"
#include "TavraKit/CompanionSpot.hpp"
#include "TavraKit/DockGlass.hpp"
#include "TavraKit/DockRect.hpp"
#include "TavraKit/DockShift.hpp"

#include <optional>
#include <string>

namespace tavras {

struct PlacementPoint {
    double x = 0;
    double y = 0;

    bool operator==(PlacementPoint const&) const = default;
};

// Where the companion stands and how far it may wander: on its display, clear
// of the Dock's glass or on top of a bottom Dock. Positions are the pet's
// horizontal centre on a floor line; the glass is taken with non-negative sizes.
namespace CompanionPlacement {

inline constexpr double minimumReach = 180;
inline constexpr double reachInWidths = 3;

PlacementPoint point(std::optional<CompanionSpot> const& spot, DockRect frame, DockRect visible);
CompanionSpot spot(PlacementPoint at, std::optional<std::string> const& display, DockRect frame);
CompanionSpot spot(std::optional<CompanionSpot> const& spot, std::optional<std::string> const& movedTo);

ClosedRange strollRange(double around, double floorY, double width, double height, DockRect display, std::optional<DockGlass> const& dock);
DockShift shift(ClosedRange range, double floorY, double height, std::optional<DockGlass> const& dock);
double lift(ClosedRange range, double floorY, double height, std::optional<DockGlass> const& dock, bool dockIsOut);

std::optional<CompanionSpot> homeSpot(std::optional<CompanionSpot> const& home, std::optional<CompanionSpot> const& companion);
bool sleepsAtHome(std::optional<std::string> const& companionDisplay, std::optional<std::string> const& homeDisplay);
ClosedRange roamRange(ClosedRange stroll, double x);
std::optional<double> wayBack(double from, ClosedRange stroll);

}

}
