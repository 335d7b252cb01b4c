/*
 * Decides whether the status item can be seen, and words the notice for when it cannot. The
 * display that holds the item's centre is the one that counts: its notch and its side edges are
 * tested, and an item whose centre is on no display is hidden.
 */
#include "TavraKit/MenuBarFit.hpp"

namespace tavras {

namespace {

// As the window server's rectangles hold points: the left and bottom edges
// belong, the right and top edges do not.
bool containsPoint(DockRect const& r, double x, double y)
{
    return r.minX <= x && x < r.maxX() && r.minY <= y && y < r.maxY();
}

}

bool MenuBarFit::isHidden(std::optional<DockRect> itemFrame, bool isOccluded, std::vector<Display> const& displays)
{
    // The sizes are tested as "not above zero" so that NaN counts as hidden too.
    if (!itemFrame || !(itemFrame->width > 0) || !(itemFrame->height > 0) || isOccluded)
        return true;
    double const x = itemFrame->midX();
    double const y = itemFrame->midY();
    for (auto const& display : displays) {
        if (!containsPoint(display.frame, x, y))
            continue;
        if (display.notchGap && display.notchGap->overlaps(*itemFrame))
            return true;
        // Both sides are tested one point inside the item, so an item flush with the display's
        // edge, or less than a point over it, is still visible.
        if (!containsPoint(display.frame, itemFrame->minX + 1, y))
            return true;
        return !containsPoint(display.frame, itemFrame->maxX() - 1, y);
    }
    return true;
}

std::string MenuBarFullText::detail(std::string_view hotKey)
{
    return "macOS hides the Tavras icon. Open Tavras with " + std::string(hotKey)
        + " or from the Dock. You can turn off other apps' icons in System Settings \u203A Menu Bar.";
}

}
