/*
 * Decides where a pointer near a Dock edge is put and whether it is pushing against the own Dock's
 * edge. filter handles pointer movement and resting answers for a still pointer; both find the
 * display through edgeDisplay and presses. A second loop feeds them: when needsLook says yes, the
 * caller reports the full-screen displays to looked, which stores them in seen and so widens the
 * set of displays that hold the pointer. The push and corner state lives between calls to filter.
 */
#include "TavraKit/DockEdgeHold.hpp"

#include <algorithm>

namespace tavras {

namespace {

using Point = DockEdgeHold::Point;

// The far sides are left out, so a point on the border of two adjoining displays belongs to one of
// them. With a display from 0 to 1000, x = 1000 is already the neighbour's.
bool contains(DockRect const& display, Point point)
{
    return display.minX <= point.x && point.x < display.maxX() && display.minY <= point.y && point.y < display.maxY();
}

bool has(std::vector<DockRect> const& list, DockRect const& display)
{
    return std::find(list.begin(), list.end(), display) != list.end();
}

bool insideAnotherDisplay(std::vector<DockRect> const& displays, DockRect const& display, Point probe)
{
    return std::any_of(displays.begin(), displays.end(), [&](DockRect const& other) { return other != display && contains(other, probe); });
}

// The inner border of the edge band.
Point heldPosition(Point point, DockRect const& display, DockOrientation edge)
{
    // This must agree with presses, whose comparisons are strict: with maxY 900 the pointer is
    // held at 897, and presses needs y above 897. A held pointer therefore no longer presses and
    // isn't moved again.
    switch (edge) {
    case DockOrientation::bottom:
        return { point.x, display.maxY() - 1 - DockEdgeHold::inset };
    case DockOrientation::left:
        return { display.minX + DockEdgeHold::inset, point.y };
    case DockOrientation::right:
        return { display.maxX() - 1 - DockEdgeHold::inset, point.y };
    }
    return point;
}

bool onLastLine(Point point, DockRect const& display, DockOrientation edge)
{
    // The outermost point of the display, or anything beyond it: with maxY 900, any y from 899 on.
    switch (edge) {
    case DockOrientation::bottom:
        return point.y >= display.maxY() - 1;
    case DockOrientation::left:
        return point.x < display.minX + 1;
    case DockOrientation::right:
        return point.x >= display.maxX() - 1;
    }
    return false;
}

bool pointsInto(DockOrientation edge, double dx, double dy)
{
    switch (edge) {
    case DockOrientation::bottom:
        return dy > 0;
    case DockOrientation::left:
        return dx < 0;
    case DockOrientation::right:
        return dx > 0;
    }
    return false;
}

std::vector<DockRect> joined(std::vector<DockRect> first, std::vector<DockRect> const& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}

void DockEdgeHold::setSetup(Setup setup)
{
    // What was seen belongs to the old displays, and clearing lookedAt lifts the wait in
    // needsLook. pushedDisplay and cornerReached stay until filter runs again.
    m_setup = std::move(setup);
    seen.clear();
    lookedAt.reset();
}

bool DockEdgeHold::presses(Point point, DockOrientation edge, DockRect const& display) const
{
    bool pressing = false;
    // Two cases press: a point inside the display's edge band, or a point on no display at all
    // that lies straight out from this edge. A point on another display never presses this one.
    if (contains(display, point)) {
        switch (edge) {
        case DockOrientation::bottom:
            pressing = point.y > display.maxY() - 1 - inset;
            break;
        case DockOrientation::left:
            pressing = point.x < display.minX + inset;
            break;
        case DockOrientation::right:
            pressing = point.x > display.maxX() - 1 - inset;
            break;
        }
    } else if (std::none_of(m_setup.displays.begin(), m_setup.displays.end(), [&](DockRect const& d) { return contains(d, point); })) {
        switch (edge) {
        case DockOrientation::bottom:
            pressing = display.minX <= point.x && point.x < display.maxX() && point.y >= display.maxY();
            break;
        case DockOrientation::left:
            pressing = point.x < display.minX && display.minY <= point.y && point.y < display.maxY();
            break;
        case DockOrientation::right:
            pressing = point.x >= display.maxX() && display.minY <= point.y && point.y < display.maxY();
            break;
        }
    }
    if (!pressing)
        return false;
    // Looks half a point past the edge, for example at y = 900.5 for maxY 900. If another display
    // lies there, the edge is a seam the pointer has to be able to cross, so nothing presses.
    Point probe = point;
    switch (edge) {
    case DockOrientation::bottom:
        probe.y = display.maxY() + 0.5;
        break;
    case DockOrientation::left:
        probe.x = display.minX - 0.5;
        break;
    case DockOrientation::right:
        probe.x = display.maxX() + 0.5;
        break;
    }
    return !insideAnotherDisplay(m_setup.displays, display, probe);
}

std::optional<DockRect> DockEdgeHold::edgeDisplay(std::vector<DockRect> const& among, Point point, DockOrientation edge) const
{
    // The first match wins, so a display that is in both held and seen does no harm.
    for (auto const& display : among)
        if (presses(point, edge, display))
            return display;
    return std::nullopt;
}

bool DockEdgeHold::inOuterCorner(Point held, DockRect const& display) const
{
    // The corner zones are the two ends of the edge: for a bottom edge from 0 to 1440, x below 8
    // or above 1431. The probe then steps sideways past the nearer end; a display found there
    // means the edge runs on and this is no outer corner.
    bool const vertical = isVertical(m_setup.macEdge);
    double const along = vertical ? held.y : held.x;
    double const start = vertical ? display.minY : display.minX;
    double const end = vertical ? display.maxY() : display.maxX();
    if (!(along < start + cornerLength || along > end - 1 - cornerLength))
        return false;
    Point probe = held;
    if (vertical)
        probe.y = held.y < display.midY() ? display.minY - 0.5 : display.maxY() + 0.5;
    else
        probe.x = held.x < display.midX() ? display.minX - 0.5 : display.maxX() + 0.5;
    return !insideAnotherDisplay(m_setup.displays, display, probe);
}

std::vector<DockRect> DockEdgeHold::holdCandidates() const
{
    return m_setup.everywhere ? m_setup.displays : joined(m_setup.held, seen);
}

bool DockEdgeHold::needsLook(Point at, double now) const
{
    // Limits how often the caller looks: after a look at 5.0, a press at 5.05 asks for none. Held
    // displays are skipped below because a look would not change how they are treated.
    if (lookedAt && now - *lookedAt < lookFor)
        return false;
    for (auto const& display : m_setup.displays) {
        if (has(m_setup.held, display))
            continue;
        if (presses(at, m_setup.macEdge, display) || presses(at, m_setup.tavrasEdge, display))
            return true;
    }
    return false;
}

bool DockEdgeHold::looked(std::vector<DockRect> const& fullScreen, double at)
{
    // Must be worked out before seen is replaced, or no display would ever count as new. Replacing
    // the list also drops displays that have left full screen.
    bool const appeared = std::any_of(fullScreen.begin(), fullScreen.end(),
        [&](DockRect const& display) { return !has(m_setup.held, display) && !has(seen, display); });
    seen = fullScreen;
    lookedAt = at;
    return appeared;
}

DockEdgeHold::Outcome DockEdgeHold::filter(Point point, double dx, double dy)
{
    Outcome outcome;

    // Push tracking uses the held and seen displays even when everywhere is set; that flag widens
    // only the hold further down.
    auto const pushed = edgeDisplay(joined(m_setup.held, seen), point, m_setup.tavrasEdge);
    if (!pushed) {
        if (pushedDisplay) {
            pushedDisplay.reset();
            // A push ends when the pointer leaves the edge, not when it merely turns back; the
            // direction matters only for starting a push or taking it to another display.
            outcome.pushChanged = false;
        }
    } else if (pointsInto(m_setup.tavrasEdge, dx, dy) && pushedDisplay != pushed) {
        pushedDisplay = pushed;
        outcome.pushChanged = true;
    }

    auto const display = edgeDisplay(holdCandidates(), point, m_setup.macEdge);
    if (!display) {
        cornerReached = false;
        return outcome;
    }
    // Outside the corner zones the pointer is always put back. In an outer corner it runs free
    // until it touches the last line, and that one event still passes; later events there are
    // held. Leaving the zone or the band clears cornerReached, so the corner can be reached again.
    Point const held = heldPosition(point, *display, m_setup.macEdge);
    if (!inOuterCorner(held, *display)) {
        cornerReached = false;
        outcome.moved = held;
    } else if (cornerReached) {
        outcome.moved = held;
    } else if (onLastLine(point, *display, m_setup.macEdge)) {
        cornerReached = true;
    }
    return outcome;
}

std::optional<DockEdgeHold::Point> DockEdgeHold::resting(Point point) const
{
    auto const display = edgeDisplay(holdCandidates(), point, m_setup.macEdge);
    // Unlike filter this changes no state, and it reports nothing for a point outside the display
    // or in an outer corner, whatever cornerReached says.
    if (!display || !contains(*display, point))
        return std::nullopt;
    Point const held = heldPosition(point, *display, m_setup.macEdge);
    if (inOuterCorner(held, *display))
        return std::nullopt;
    return held;
}

}
