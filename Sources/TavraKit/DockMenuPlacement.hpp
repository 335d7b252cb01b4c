#pragma once

#include "Platform/Geometry.hpp"
#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

namespace tavras::DockMenuPlacement {

// Between a tile and its menu.
inline constexpr double gap = 8;

// The menu's top-left corner beside the tile (screen points, y up); not
// kept on the screen.
platform::Point topLeft(DockRect const& tile, double width, double height, DockOrientation edge);

}
