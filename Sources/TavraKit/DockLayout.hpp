#pragma once

#include "TavraKit/DockGlass.hpp"
#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

namespace tavras {

// Where a Dock's icon row and glass lie on one screen (screen points, y up).
struct DockLayout {
    DockOrientation orientation = DockOrientation::bottom;
    double tileSize = 0;
    DockRect iconRow;
    DockGlass glass;
    double reservedThickness = 0;

    bool operator==(DockLayout const&) const = default;
};

}
