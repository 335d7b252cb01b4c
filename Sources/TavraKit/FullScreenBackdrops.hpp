#pragma once

#include "TavraKit/DockRect.hpp"

#include <optional>
#include <vector>

// The backdrops behind full-screen Spaces: which displays show one, whether
// a slide moves them, whether the desktop shows through, and where parked
// ones belong. Frames only; the caller places its windows.
namespace tavras::FullScreenBackdrops {

inline constexpr double smallestDisplaySide = 400;
inline constexpr double seamWidth = 64;

// Absent while a slide makes the answer unsure.
std::optional<std::vector<DockRect>> displays(std::vector<DockRect> const& backdrops, std::vector<DockRect> const& displays, bool slideOver);
std::vector<DockRect> fittedToDisplays(std::vector<DockRect> const& frames, std::vector<DockRect> const& displays);
bool isSliding(std::vector<DockRect> const& backdrops, std::vector<DockRect> const& displays, DockRect onto);
bool desktopShows(std::vector<DockRect> const& backdrops, DockRect on, double tolerance);
bool isParked(DockRect frame, std::vector<DockRect> const& among);
std::vector<DockRect> fullScreenOrSliding(std::vector<DockRect> const& backdrops, std::vector<DockRect> const& displays);
std::vector<DockRect> resolved(std::vector<DockRect> const& backdrops, std::vector<DockRect> const& displays,
    std::optional<std::vector<DockRect>> const& desktops, std::vector<DockRect> const& appWindows);

}
