/*
 * Turns the pointer's position into a phase of the drop zone and the frame of a peeking one. phase
 * measures the distance to the anchor's target, closeness maps it to a share, and frame uses that
 * share to blend the rest frame towards the open one.
 */
#include "TavraKit/Moments/DropApproach.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::DropApproach {

std::optional<std::size_t> anchor(std::vector<DropAnchor> const& anchors, double x, double y)
{
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        if (anchors[i].display.holdsPointer(x, y))
            return i;
    }
    return std::nullopt;
}

double distance(double x, double y, DockRect const& rect)
{
    double const dx = x < rect.minX ? rect.minX - x : (x > rect.maxX() ? x - rect.maxX() : 0);
    double const dy = y < rect.minY ? rect.minY - y : (y > rect.maxY() ? y - rect.maxY() : 0);
    return std::sqrt(dx * dx + dy * dy);
}

double closeness(double distance)
{
    // At 91, halfway between the limits, the result is 0.5; at 120.5, t is 0.25 and the result
    // about 0.16.
    double const t = std::clamp((reach - distance) / (reach - opensWithin), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

Phase phase(double x, double y, DropAnchor const& anchor, DockRect const& zone, bool wasOpen)
{
    // Tested before the target and against the zone itself, so the pointer can move away from the
    // target into an open zone without closing it.
    if (wasOpen && distance(x, y, zone) <= keepsOpenWithin)
        return Phase::open();
    double const d = distance(x, y, anchor.target);
    if (d <= opensWithin)
        return Phase::open();
    double const c = closeness(d);
    return c > 0 ? Phase::nearBy(c) : Phase::away();
}

DockRect frame(double closeness, DockRect const& rest, DockRect const& open)
{
    double const s = closeness > 0 ? std::min(closeness, 1.0) * peekShare : 0;
    double const width = rest.width + (open.width - rest.width) * s;
    double const height = rest.height + (open.height - rest.height) * s;
    double const mid = rest.midX() + (open.midX() - rest.midX()) * s;
    // With y pointing up, taking the height off the rest frame's top keeps that edge fixed.
    return { mid - width / 2, rest.maxY() - height, width, height };
}

}
