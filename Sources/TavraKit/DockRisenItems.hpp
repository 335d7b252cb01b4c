#pragma once

#include "TavraKit/DockRect.hpp"

#include <cstddef>
#include <vector>

namespace tavras {

// The Dock icons that stand out of their row (bouncing or lifted), from the
// icons' rectangles alone. Screen points, y up.
namespace DockRisenItems {

inline constexpr double slop = 2;

// The indices of the risen icons, ascending.
std::vector<std::size_t> risen(DockRect list, std::vector<DockRect> const& items);

}

}
