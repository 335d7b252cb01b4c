/*
 * Tests the pointer against rectangles grown by the margin on all four sides. The other two checks
 * build on that test, one with more rectangles and one with conditions that overrule it.
 */
#include "TavraKit/DockHoverExit.hpp"

#include <algorithm>

namespace tavras::DockHoverExit {

bool isOver(double x, double y, std::vector<DockRect> const& solid)
{
    return std::any_of(solid.begin(), solid.end(), [&](DockRect const& r) {
        return r.minX - margin <= x && x <= r.maxX() + margin && r.minY - margin <= y && y <= r.maxY() + margin;
    });
}

bool holdsOut(double x, double y, std::vector<DockRect> const& solid, std::optional<DockRect> edge, std::optional<DockRect> previews)
{
    std::vector<DockRect> all = solid;
    if (edge)
        all.push_back(*edge);
    if (previews)
        all.push_back(*previews);
    return isOver(x, y, all);
}

bool settles(double x, double y, std::vector<DockRect> const& solid, bool menuIsOpen, bool dragging)
{
    // An open menu or a drag blocks settling wherever the pointer is.
    if (menuIsOpen || dragging)
        return false;
    return !isOver(x, y, solid);
}

}
