/*
 * Derives a glass strip from a measured icon row and weighs it against the predicted one. check
 * picks the source: without a row, the prediction stands if it fits the display; without a
 * prediction, the measured glass is used; with both, their edges decide. isAtRest is a separate
 * test of a row's distance from its screen edge. All comparisons share one tolerance, and both row
 * tests guess the side from the row's shape in the same way.
 */
#include "TavraKit/DockSelfCheck.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::DockSelfCheck {

namespace {

bool withinGrown(double minX, double minY, double maxX, double maxY, DockRect display)
{
    return minX >= display.minX - tolerance && minY >= display.minY - tolerance && maxX <= display.maxX() + tolerance
        && maxY <= display.maxY() + tolerance;
}

// A square row is not tall, so it counts as a bottom Dock.
bool isTall(DockRect row)
{
    return row.height > row.width;
}

// A tall row on the display's left half is a left Dock.
bool isOnLeftHalf(DockRect row, DockRect display)
{
    return display.midX() > row.midX();
}

}

// Works in terms of the row's thickness k, so one set of sums serves all three edges. The glass
// reaches past the row by outside towards the screen edge, and stops the rounded inner gap short
// of the row's opposite side.
DockGlass glass(DockRect row, DockOrientation orientation, DockCalibration const& calibration)
{
    bool const vertical = isVertical(orientation);
    double const k = vertical ? row.width : row.height;
    double const s = k - calibration.rowPadding.roomy;
    double const p = calibration.rampPosition(s);
    double const edgeGap = std::round(calibration.glassEdgeGap.of(k));
    double const outside = calibration.rowInset - edgeGap;
    double const thickness = k + outside - std::round(calibration.glassInnerGap.of(k));
    double const endPadding = calibration.glassEndPadding.at(p);
    double const radius = std::round(calibration.glassCornerFactor * thickness);
    switch (orientation) {
    case DockOrientation::bottom:
        return { row.minX - endPadding, row.minY - outside, row.width + 2 * endPadding, thickness, radius, orientation };
    case DockOrientation::left:
        return { row.minX - outside, row.minY - endPadding, thickness, row.height + 2 * endPadding, radius, orientation };
    case DockOrientation::right:
        // Placed from its outer edge inwards: a row ending at 1000 with outside 4 and thickness 60
        // gives glass from 944 to 1004.
        return { row.maxX() + outside - thickness, row.minY - endPadding, thickness, row.height + 2 * endPadding, radius, orientation };
    }
    return {};
}

DockCheck check(std::optional<DockLayout> const& predicted, std::optional<DockRect> measuredRow, DockRect display, DockCalibration const& calibration)
{
    DockCheck result;
    if (predicted)
        result.predicted = predicted->glass;
    if (!measuredRow) {
        bool usable = false;
        if (predicted) {
            DockGlass const& g = predicted->glass;
            // The prediction is still reported when it fails this test; only the source becomes
            // hidden.
            usable = g.width > 0 && g.height > 0 && withinGrown(g.minX, g.minY, g.maxX(), g.maxY(), display);
        }
        result.source = usable ? DockGlassSource::model : DockGlassSource::hidden;
        return result;
    }

    DockOrientation orientation = DockOrientation::bottom;
    if (predicted)
        orientation = predicted->orientation;
    else if (isTall(*measuredRow))
        orientation = isOnLeftHalf(*measuredRow, display) ? DockOrientation::left : DockOrientation::right;
    result.measuredRow = measuredRow;
    result.measuredGlass = glass(*measuredRow, orientation, calibration);
    if (!predicted) {
        result.source = DockGlassSource::measured;
        return result;
    }
    DockGlass const& a = predicted->glass;
    DockGlass const& b = *result.measuredGlass;
    // An undefined difference leaves the disagreement undefined, whichever
    // edge it is on.
    double disagreement = 0;
    // The running value must stay the first argument of std::max, which returns it when it is
    // undefined; swapped, a later edge would replace it. Edge differences of 1, -3, 0 and 0 give
    // 3, which selects the measured glass, while exactly 2 keeps the model.
    for (double const difference : { a.minX - b.minX, a.maxX() - b.maxX(), a.minY - b.minY, a.maxY() - b.maxY() })
        disagreement = std::isnan(difference) ? difference : std::max(disagreement, std::abs(difference));
    result.disagreement = disagreement;
    result.source = disagreement > tolerance ? DockGlassSource::measured : DockGlassSource::model;
    return result;
}

bool isAtRest(DockRect row, DockRect on, DockCalibration const& calibration)
{
    // Assumes a bottom Dock, then replaces the gap with the one to the left or right edge if the
    // row is tall.
    double gap = row.minY - on.minY;
    if (isTall(row))
        gap = isOnLeftHalf(row, on) ? row.minX - on.minX : on.maxX() - row.maxX();
    return row.width > 0 && row.height > 0 && std::abs(gap - calibration.rowInset) <= tolerance
        && withinGrown(row.minX, row.minY, row.maxX(), row.maxY(), on);
}

}
