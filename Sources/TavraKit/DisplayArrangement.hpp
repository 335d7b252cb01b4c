#pragma once

#include "TavraKit/DisplaySummary.hpp"
#include "TavraKit/DockRect.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

namespace DisplayArrangement {

// Where each display is drawn in a miniature of the arrangement inside a
// box of `width` × `height`: uniformly scaled, centred, in the box's own
// coordinates (origin top-left, y down). All zero when nothing can be drawn.
std::vector<DockRect> layout(std::vector<DockRect> const& frames, double width, double height);

// The chosen display's id while it is still connected and there is more
// than one display to choose from.
std::optional<std::string> connected(std::optional<std::string> const& id, std::vector<DisplaySummary> const& displays);

}

}
