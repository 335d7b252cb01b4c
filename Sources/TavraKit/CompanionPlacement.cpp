/*
 * Computes where the companion stands and walks, from plain values and without keeping state.
 * point() turns a stored spot into a position on the floor, and the first spot() turns a position
 * back into fractions. strollRange() then gives the span for walking, and shift() and lift() tell
 * how far to move that span or its floor to clear the glass. roamRange() and wayBack() deal with a
 * companion that is outside its span. Y grows upwards, so the floor is the frame's minY and a
 * bottom Dock's top is its maxY().
 */
#include "TavraKit/CompanionPlacement.hpp"

#include <algorithm>

namespace tavras::CompanionPlacement {

namespace {

double fraction(double offset, double length)
{
    // A display without length has no meaningful fraction, and dividing by it must be avoided, so
    // the middle is used.
    if (length <= 0)
        return 0.5;
    return std::clamp(offset / length, 0.0, 1.0);
}

// Whether floorY ... floorY + height meets the glass's vertical span, touching included.
bool meetsVertically(double floorY, double height, DockGlass const& glass)
{
    return floorY <= glass.maxY() && floorY + height >= glass.minY;
}

}

PlacementPoint point(std::optional<CompanionSpot> const& spot, DockRect frame, DockRect visible)
{
    // Without a spot the pet stands three quarters along the visible area: from 100 with width
    // 1000, that is 850. The spot's y is not used, because the result is on the frame's floor.
    double x = spot ? frame.minX + (spot->x * frame.width) : visible.minX + (0.75 * visible.width);
    x = std::max(frame.minX, std::min(x, frame.maxX()));
    return { x, frame.minY };
}

CompanionSpot spot(PlacementPoint at, std::optional<std::string> const& display, DockRect frame)
{
    return { display, fraction(at.x - frame.minX, frame.width), fraction(at.y - frame.minY, frame.height) };
}

CompanionSpot spot(std::optional<CompanionSpot> const& spot, std::optional<std::string> const& movedTo)
{
    if (!spot)
        return { movedTo, 0.75, 0 };
    return { movedTo, spot->x, spot->y };
}

ClosedRange strollRange(double around, double floorY, double width, double height, DockRect display, std::optional<DockGlass> const& dock)
{
    double const half = 0.5 * width;
    // A pet 40 wide reaches the minimum of 180 to either side, one 100 wide reaches 300.
    double const reach = std::max(reachInWidths * width, minimumReach);
    // The position is the pet's centre, so half a width at both ends keeps the whole pet on the
    // display.
    double const left = display.minX + half;
    double const right = display.maxX() - half;
    double low = std::max(around - reach, left);
    double high = std::min(around + reach, right);

    if (dock) {
        DockGlass const& g = *dock;
        switch (g.orientation) {
        case DockOrientation::bottom:
            if (g.maxY() > floorY) {
                // Decides whether the pet is on top of the glass or beside it. With glass from 300
                // to 900 and a pet 100 wide the zone is 255 to 945: a centre at 260 counts as on
                // top and at 250 as beside, where the span ends at 250.
                double const zoneLow = g.minX - (0.9 * half);
                double const zoneHigh = g.maxX() + (0.9 * half);
                if (around >= zoneLow && around <= zoneHigh) {
                    // The rounded corners are not walked on.
                    double const inset = half + (0.5 * std::min(0.5 * g.height, g.cornerRadius));
                    low = std::max(low, g.minX + inset);
                    high = std::min(high, g.maxX() - inset);
                } else if (around < zoneLow) {
                    high = std::min(high, g.minX - half);
                } else {
                    low = std::max(low, g.maxX() + half);
                }
            }
            break;
        case DockOrientation::left:
            if (meetsVertically(floorY, height, g))
                low = std::max(low, g.maxX() + half);
            break;
        case DockOrientation::right:
            if (meetsVertically(floorY, height, g))
                high = std::min(high, g.minX - half);
            break;
        }
    }

    // The limits can cross, for instance when the glass is too narrow to walk on. The pet then
    // gets a span of one point, its own position held within the display.
    if (high >= low)
        return { low, high };
    double const p = std::min(right, std::max(around, left));
    return { p, p };
}

DockShift shift(ClosedRange range, double floorY, double height, std::optional<DockGlass> const& dock)
{
    if (!dock)
        return DockShift::none;
    DockGlass const& g = *dock;
    // Glass that merely touches the span sideways does not count as overlapping, unlike in
    // meetsVertically().
    bool const overlapsAcross = range.upper > g.minX && range.lower < g.maxX();
    switch (g.orientation) {
    case DockOrientation::left:
    case DockOrientation::right:
        if (meetsVertically(floorY, std::max(height, 0.0), g) && overlapsAcross) {
            // The whole span moves until it just touches the glass: a left Dock ending at 80 and a
            // span starting at 50 give 30. For a right Dock the result is negative.
            if (g.orientation == DockOrientation::left)
                return { g.maxX() - range.lower, 0 };
            return { g.minX - range.upper, 0 };
        }
        break;
    case DockOrientation::bottom:
        if (overlapsAcross && floorY < g.maxY())
            return { 0, g.maxY() - floorY };
        break;
    }
    return DockShift::none;
}

double lift(ClosedRange range, double floorY, double, std::optional<DockGlass> const& dock, bool dockIsOut)
{
    // The same overlap test as the bottom case of shift(), but it yields a height only while the
    // Dock is out. The pet's height plays no part.
    if (!dockIsOut || !dock || dock->orientation != DockOrientation::bottom)
        return 0;
    DockGlass const& g = *dock;
    if (range.upper > g.minX && g.maxX() > range.lower && g.maxY() > floorY)
        return g.maxY() - floorY;
    return 0;
}

std::optional<CompanionSpot> homeSpot(std::optional<CompanionSpot> const& home, std::optional<CompanionSpot> const& companion)
{
    return home ? home : companion;
}

bool sleepsAtHome(std::optional<std::string> const& companionDisplay, std::optional<std::string> const& homeDisplay)
{
    // Two absent displays compare equal, so that counts as being at home.
    return companionDisplay == homeDisplay;
}

ClosedRange roamRange(ClosedRange stroll, double x)
{
    // Widens the span just enough to include x. A pet at 500 with a stroll of 100 to 400 may roam
    // 100 to 500, and wayBack() sends it to 400.
    return { std::min(stroll.lower, x), std::max(stroll.upper, x) };
}

std::optional<double> wayBack(double from, ClosedRange stroll)
{
    if (stroll.contains(from))
        return std::nullopt;
    return stroll.clamped(from);
}

}
