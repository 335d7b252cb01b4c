/*
 * Shrinks the panel to the visible area less a gap on each side, opens it below the caret or
 * pointer, or above where there is no room, and clamps it last.
 */
#include "TavraKit/Clipboard/ClipboardPanelPlacement.hpp"

#include <algorithm>

namespace tavras {

platform::Rect ClipboardPanelPlacement::frame(platform::Size size, std::optional<platform::Rect> const& caret, platform::Point pointer, platform::Rect const& visible)
{
    double const height = std::min(size.height, visible.height - 2 * gap);
    double const width = std::min(size.width, visible.width - 2 * gap);
    double const lower = caret ? caret->minY() - gap : pointer.y;
    double const upper = caret ? caret->maxY() + gap : pointer.y;
    double const left = caret ? caret->minX() - 2 * gap : pointer.x;
    double y = lower - height;
    // For a caret from 100 to 120 and a height of 300, y is 94 - 300 = -206; with the visible
    // bottom at 0 the panel moves up to 126.
    if (y < visible.minY())
        y = std::min(visible.maxY() - height, upper);
    double x = std::max(left, visible.minX() + gap);
    x = std::min(x, visible.maxX() - width - gap);
    y = std::max(y, visible.minY());
    return { x, y, width, height };
}

}
