/*
 * Finds the icon for a point in two steps. The row is first cut into stretches along the Dock, one
 * per icon, and the distance across the row is then checked on the inner side.
 */
#include "TavraKit/DockHitTest.hpp"

namespace tavras::DockHitTest {

std::optional<std::size_t> slot(double x, double y, std::vector<DockRect> const& icons, DockOrientation edge)
{
    bool const vertical = isVertical(edge);
    auto const low = [&](DockRect const& r) { return vertical ? r.minY : r.minX; };
    auto const high = [&](DockRect const& r) { return vertical ? r.maxY() : r.maxX(); };
    double const d = vertical ? y : x;

    for (std::size_t k = 0; k < icons.size(); ++k) {
        DockRect const& icon = icons[k];
        double const lo = low(icon);
        double const hi = high(icon);
        std::optional<double> before;
        std::optional<double> after;
        for (auto const& other : icons) {
            // Neighbours are found by position, so the list need not be sorted. Icons at 0 to 40
            // and 60 to 100 meet at 50, which belongs to the second because a stretch excludes its
            // end.
            if (high(other) <= lo && (!before || high(other) > *before))
                before = high(other);
            if (low(other) >= hi && (!after || low(other) < *after))
                after = low(other);
        }
        double const start = before ? (lo + *before) / 2 : lo - slack;
        double const end = after ? (hi + *after) / 2 : hi + slack;
        if (!(start <= d && d < end))
            continue;
        bool inReach = false;
        // The side towards the screen edge has no limit, so a point between icon and edge still
        // hits.
        switch (edge) {
        case DockOrientation::bottom:
            inReach = y <= icon.maxY() + slack;
            break;
        case DockOrientation::left:
            inReach = x <= icon.maxX() + slack;
            break;
        case DockOrientation::right:
            inReach = x >= icon.minX - slack;
            break;
        }
        if (inReach)
            return k;
    }
    return std::nullopt;
}

}
