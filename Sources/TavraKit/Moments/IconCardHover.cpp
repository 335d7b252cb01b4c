/*
 * Decides whether the pointer still counts as on a Dock icon or its card, joining the two areas so
 * that it can cross the gap.
 */
#include "TavraKit/Moments/IconCardHover.hpp"

#include <algorithm>

namespace tavras::IconCardHover {

namespace {

DockRect grown(DockRect r)
{
    return { r.minX - margin, r.minY - margin, r.width + 2 * margin, r.height + 2 * margin };
}

bool holds(DockRect r, double x, double y)
{
    return r.minX <= x && x <= r.maxX() && r.minY <= y && y <= r.maxY();
}

}

DockRect entering(DockRect icon)
{
    return grown(icon);
}

DockRect bridge(DockRect icon, DockRect card)
{
    auto const g = grown(icon);
    double const minX = std::min(card.minX, g.minX);
    double const maxX = std::max(g.maxX(), card.maxX());
    // With an icon at y 0 to 50 and a card at 60 to 160, the bridge runs from -4 to 160. Taking
    // the lower and the higher edge keeps the height from going negative when the card lies below.
    double const minY = std::min(g.minY, card.maxY());
    double const maxY = std::max(g.minY, card.maxY());
    return { minX, minY, maxX - minX, maxY - minY };
}

bool staying(double x, double y, DockRect icon, std::optional<DockRect> card)
{
    if (holds(grown(icon), x, y))
        return true;
    return card && (holds(grown(*card), x, y) || holds(bridge(icon, *card), x, y));
}

}
