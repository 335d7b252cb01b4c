#pragma once

#include "TavraKit/ScreenRect.hpp"

#include <optional>

namespace tavras {

// How a window took the frame it was given.
enum class FrameOutcome { placed, keptItsSize, didNotMove };

// Left and top edges decide whether it moved; all four whether it was placed.
// Comparisons are inclusive; a NaN difference fails.
FrameOutcome frameOutcome(ScreenRect const& wanted, std::optional<ScreenRect> const& got, double tolerance);

}
