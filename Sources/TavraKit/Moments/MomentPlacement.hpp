#pragma once

#include "TavraKit/DockRect.hpp"
#include "TavraKit/PointSize.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace tavras {

// One display as the placement of moments sees it.
struct MomentDisplay {
    DockRect frame;
    std::optional<DockRect> notch;
    bool isFullScreen = false;

    bool operator==(MomentDisplay const&) const = default;
};

namespace MomentPlacement {

// The display for moments, as an index into `displays` (main display first):
// the first candidate under the pointer, else the first candidate.
std::optional<std::size_t> display(std::vector<MomentDisplay> const& displays, double x, double y, bool separateSpaces);
// A card hanging under the menu bar, centred under the icon `iconFromRight`
// points from the display's right edge when known, else at the right.
DockRect card(PointSize size, DockRect const& display, double barBottom, std::optional<double> iconFromRight, double clearance,
    double gap, double margin);

}

}
