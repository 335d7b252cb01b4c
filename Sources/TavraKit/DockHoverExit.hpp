#pragma once

#include "TavraKit/DockRect.hpp"

#include <optional>
#include <vector>

namespace tavras {

// Whether the pointer has really left the Dock's solid parts, so hover
// effects and magnification may settle. Screen points, y up.
namespace DockHoverExit {

inline constexpr double margin = 2;

// Borders of the grown rectangles included.
bool isOver(double x, double y, std::vector<DockRect> const& solid);
// The edge strip and the preview panel hold the pointer in as well.
bool holdsOut(double x, double y, std::vector<DockRect> const& solid, std::optional<DockRect> edge, std::optional<DockRect> previews);
bool settles(double x, double y, std::vector<DockRect> const& solid, bool menuIsOpen, bool dragging);

}

}
