#pragma once

#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

namespace tavras {

// Where a window preview panel opens beside its tile, and the area that
// leads the pointer from the tile to it. Screen points, y up.
namespace PreviewPlacement {

// Beside the tile, away from the Dock's edge, kept on the screen with the
// gap as margin; where the panel is too large the far bound wins.
DockRect frame(double width, double height, DockRect anchor, DockOrientation edge, DockRect screen, double gap);
// Joins the anchor to the panel across the gap.
DockRect reach(DockRect of, DockRect anchor, DockOrientation edge);

}

}
