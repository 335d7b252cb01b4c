#pragma once

#include "TavraKit/ScreenRect.hpp"
#include "TavraKit/Tools/SnapPosition.hpp"

#include <cstddef>
#include <optional>

namespace tavras {

// Where a snap sends a window. Frames are in screen points with y up,
// neither rounded nor inset, so neighbouring positions meet exactly.
namespace WindowSnap {

// Pressing a half again while the window sits there steps it through two
// thirds and one third and back; within 4 points counts as sitting there.
ScreenRect frame(SnapPosition, ScreenRect const& window, ScreenRect const& visible);
// The display to move to, wrapping at both ends; nothing with fewer than two.
std::optional<std::size_t> neighbour(std::ptrdiff_t index, std::ptrdiff_t count, bool forward);

}

}
