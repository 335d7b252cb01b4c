#pragma once

#include "TavraKit/DockRect.hpp"

#include <vector>

namespace tavras {

// An alignment line drawn while a widget is dragged: the x of a vertical
// line or the y of a horizontal one, spanning `from` to `to`.
struct WidgetGuide {
    bool isVertical = false;
    double position = 0;
    double from = 0;
    double to = 0;

    // The lines where the frame's edges or centres meet those of the others;
    // lines within the tolerance of one already found widen it instead.
    static std::vector<WidgetGuide> guides(DockRect const& frame, std::vector<DockRect> const& others, double tolerance);

    bool operator==(WidgetGuide const&) const = default;
};

}
