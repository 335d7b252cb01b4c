/*
 * Measures how much of the Dock's row lies on a display and turns a run of such looks into the
 * stepsAside state. isRevealed() judges a single look, while saw() counts looks in a row and is
 * the part that keeps state. hop() and edgeVisit() work out pointer positions on either side of
 * one line, set at clearance() from the row.
 */
#include "TavraKit/MacDockReveal.hpp"

#include <algorithm>
#include <limits>

namespace tavras {

namespace {

bool hasArea(DockRect const& rect)
{
    return rect.width > 0 && rect.height > 0;
}

// Low bound first, so a row narrower than one point gives its start.
double clampedInto(double value, double low, double high)
{
    return std::max(low, std::min(value, high));
}

}

bool MacDockReveal::isRevealed(bool windowUp, std::optional<DockRect> row, std::vector<DockRect> const& displays, int risen)
{
    if (!windowUp || !row || !hasArea(*row))
        return false;
    double const share = risen > 0 ? 1 : 0.5;
    // A row of 800 by 80 needs 32000 of its area on a display, so 40 points of its height are
    // enough. With an icon risen it needs all 64000.
    double const needed = row->width * row->height * share;
    // Displays are judged one by one: parts of a row split across two displays are not added up.
    for (auto const& display : displays) {
        double const width = std::min(row->maxX(), display.maxX()) - std::max(row->minX, display.minX);
        double const height = std::min(row->maxY(), display.maxY()) - std::max(row->minY, display.minY);
        // Both sides are checked because two negative overlaps would multiply to a positive area.
        if (width > 0 && height > 0 && width * height >= needed)
            return true;
    }
    return false;
}

std::vector<DockRect> MacDockReveal::displays(std::vector<DockRect> const& displays, std::optional<DockRect> holdingWindow)
{
    if (!holdingWindow || !hasArea(*holdingWindow))
        return displays;
    double const x = holdingWindow->midX();
    double const y = holdingWindow->midY();
    std::vector<DockRect> holding;
    // The far edges are excluded, so a centre on the border shared by two adjoining displays
    // belongs to just one of them.
    std::copy_if(displays.begin(), displays.end(), std::back_inserter(holding),
        [&](DockRect const& d) { return d.minX <= x && x < d.maxX() && d.minY <= y && y < d.maxY(); });
    return holding.empty() ? displays : holding;
}

double MacDockReveal::clearance(std::optional<double> magnifiedSize)
{
    return magnifiedSize ? std::max(hopClearance, *magnifiedSize) : hopClearance;
}

std::optional<MacDockReveal::Point> MacDockReveal::hop(Point from, DockRect row, DockOrientation edge, std::optional<double> magnifiedSize)
{
    double const c = clearance(magnifiedSize);
    switch (edge) {
    case DockOrientation::bottom:
        // With the row's top at 1000 and a clearance of 40, a pointer at y 970 moves up to 960 and
        // keeps its x. edgeVisit() uses the opposite test, so for the same row just one of the two
        // gives a point.
        if (from.y >= row.minY - c)
            return Point { from.x, row.minY - c };
        break;
    case DockOrientation::left:
        if (from.x <= row.maxX() + c)
            return Point { row.maxX() + c, from.y };
        break;
    case DockOrientation::right:
        if (from.x >= row.minX - c)
            return Point { row.minX - c, from.y };
        break;
    }
    return std::nullopt;
}

std::optional<MacDockReveal::Point> MacDockReveal::edgeVisit(Point from, DockRect row, DockRect display, DockOrientation edge, std::optional<double> magnifiedSize)
{
    double const c = clearance(magnifiedSize);
    switch (edge) {
    case DockOrientation::bottom:
        // The target is one point inside the display's far edge, since maxY() itself already lies
        // outside. The position along the edge is kept within the row's length.
        if (from.y < row.minY - c)
            return Point { clampedInto(from.x, row.minX, row.maxX() - 1), display.maxY() - 1 };
        break;
    case DockOrientation::left:
        if (from.x > row.maxX() + c)
            return Point { display.minX, clampedInto(from.y, row.minY, row.maxY() - 1) };
        break;
    case DockOrientation::right:
        if (from.x < row.minX - c)
            return Point { display.maxX() - 1, clampedInto(from.y, row.minY, row.maxY() - 1) };
        break;
    }
    return std::nullopt;
}

bool MacDockReveal::saw(bool revealed)
{
    bool const before = stepsAside;
    if (revealed) {
        // Stops at the largest int, because counting past it would be signed overflow.
        if (revealedLooks < std::numeric_limits<int>::max())
            revealedLooks += 1;
        if (revealedLooks >= looksToStepAside)
            stepsAside = true;
    } else {
        // One look without the Dock undoes the state at once, while setting it takes two in a row.
        // So the looks yes, yes, no return false, true, true.
        revealedLooks = 0;
        stepsAside = false;
    }
    return stepsAside != before;
}

void MacDockReveal::reset()
{
    stepsAside = false;
    revealedLooks = 0;
}

}
