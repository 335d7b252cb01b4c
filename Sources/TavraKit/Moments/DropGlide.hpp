#pragma once

#include "TavraKit/DockRect.hpp"

#include <vector>

namespace tavras::DropGlide {

// The frames of a glide from `from` to `to` in `steps` steps (at least one):
// ends exactly at `to`, leaves out `from`.
std::vector<DockRect> frames(DockRect const& from, DockRect const& to, int steps);
// The shoulder while the zone grows: at least 0.01, at most the full one.
double shoulder(double grown, double full);
// The zone's body inside its outline, moved in by the shoulder at each side.
DockRect frame(DockRect const& outlineBounds, double restHeight, double shoulder);

}
