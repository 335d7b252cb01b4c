#pragma once

#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

#include <optional>
#include <vector>

namespace tavras {

// Which Dock icon the pointer is over. The gaps between icons are split at
// their middles, so the whole row answers without dead spots. Screen points, y up.
namespace DockHitTest {

// The reach of the outer icons beyond the row's ends and of every icon
// beyond its inner side.
inline constexpr double slack = 6;

std::optional<std::size_t> slot(double x, double y, std::vector<DockRect> const& icons, DockOrientation edge);

}

}
