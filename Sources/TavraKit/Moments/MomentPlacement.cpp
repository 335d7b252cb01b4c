/*
 * Picks the display for moments and places a card on it, with y growing upwards.
 */
#include "TavraKit/Moments/MomentPlacement.hpp"

#include <algorithm>

namespace tavras {

std::optional<std::size_t> MomentPlacement::display(std::vector<MomentDisplay> const& displays, double x, double y, bool separateSpaces)
{
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < displays.size(); ++i) {
        auto const& candidate = displays[i];
        if (candidate.isFullScreen)
            continue;
        // Without separate spaces, a display after the first needs a notch to qualify. The main
        // display is exempt.
        if (i > 0 && !separateSpaces && !candidate.notch)
            continue;
        if (candidate.frame.holdsPointer(x, y))
            return i;
        if (!first)
            first = i;
    }
    return first;
}

DockRect MomentPlacement::card(PointSize size, DockRect const& display, double barBottom, std::optional<double> iconFromRight,
    double clearance, double gap, double margin)
{
    double x = iconFromRight ? display.maxX() - *iconFromRight - size.width / 2 : display.maxX() - margin - size.width;
    x = std::max(x, display.minX + margin);
    // The right limit is applied last, so it wins when a card is too wide for both margins. With a
    // right edge at 1440, margin 10, width 300 and an icon 100 from the right, x goes from 1190 to
    // 1130.
    x = std::min(x, display.maxX() - margin - size.width);
    double const top = barBottom - std::max(clearance, 0.0) - gap;
    return { x, top - size.height, size.width, size.height };
}

}
