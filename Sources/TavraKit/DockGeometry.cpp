/*
 * Works out where the Dock's icon row and glass plate lie from a screen's full and visible
 * rectangles, a requested icon size and a calibration. The small functions each turn an icon size
 * into one measure, and layout combines them: it settles the edge first, then the icon size, then
 * the length, and last the rectangles. Two bisections run the measures backwards, from a reserved
 * height to an icon size and from an available length to a size that fits. No state is kept
 * between calls.
 */
#include "TavraKit/DockGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::DockGeometry {

namespace {

constexpr double smallestIcon = 16;
constexpr double largestIcon = 128;
// A gap this small means the Dock reserves nothing.
constexpr double noReserve = 8;
// Forty halvings shrink an interval by about 10^12, far below a visible difference, and the fixed
// count ends the search for any input.
constexpr int bisectionSteps = 40;

}

double pitch(double s, DockCalibration const& c)
{
    double const p = c.rampPosition(s);
    return c.pitchScale.at(p) * s + c.pitchPoints.at(p);
}

double rowThickness(double s, DockCalibration const& c)
{
    return s + c.rowPadding.at(c.rampPosition(s));
}

double separatorLength(double s, DockCalibration const& c)
{
    return c.separatorScale * s + c.separatorPoints;
}

double endAllowance(double s, DockCalibration const& c)
{
    return c.endScale * s + c.endPoints;
}

double reservedHeight(double iconSize, DockCalibration const& calibration)
{
    double const s = std::max(iconSize, smallestIcon);
    return s + calibration.reservedPadding.at(calibration.rampPosition(s));
}

double iconSize(double reservedHeight, DockCalibration const& calibration)
{
    double lo = 0;
    double hi = std::max(reservedHeight, 0.0);
    // Keeps lo at a size whose reserve does not exceed the target. With a constant padding of 10
    // and a target of 74, the midpoints 37 and 55.5 raise lo, 64.75 lowers hi, and the search
    // closes in on 64. The sum is written out because the parameter hides the function
    // reservedHeight here.
    for (int step = 0; step < bisectionSteps; ++step) {
        double const mid = (lo + hi) / 2;
        if (reservedHeight < mid + calibration.reservedPadding.at(calibration.rampPosition(mid)))
            hi = mid;
        else
            lo = mid;
    }
    return std::max(lo, smallestIcon);
}

double glassThickness(double tile, DockCalibration const& calibration)
{
    double const k = rowThickness(tile, calibration);
    // Each gap is rounded by itself before it is subtracted. layout repeats this sum, so the two
    // must change together.
    return calibration.rowInset + k - std::round(calibration.glassInnerGap.of(k)) - std::round(calibration.glassEdgeGap.of(k));
}

double rowLength(double tile, DockContents dock, DockCalibration const& calibration)
{
    return dock.itemCount * pitch(tile, calibration) + dock.separatorCount * separatorLength(tile, calibration)
        + 2 * endAllowance(tile, calibration);
}

double maxLength(double available, double tile, DockCalibration const& calibration)
{
    return std::min(calibration.fitScale * available + calibration.fitPoints - calibration.fitPitches * pitch(tile, calibration), available);
}

std::optional<DockLayout> layout(DockRect frame, DockRect visible, std::optional<DockContents> dock,
    std::optional<double> tileSize, DockOrientation orientation, bool revealed, DockCalibration const& calibration)
{
    double const bottomGap = visible.minY - frame.minY;
    double const leftGap = visible.minX - frame.minX;
    double const rightGap = frame.maxX() - visible.maxX();
    double const largest = std::max({ bottomGap, leftGap, rightGap });

    DockOrientation edge = orientation;
    std::optional<double> reserve;
    // The edge with the widest gap wins, and a tie with the bottom goes to the bottom. Gaps of 0
    // below, 70 left and 0 right give the left edge and a reserve of 70.
    if (largest > noReserve) {
        if (rightGap > bottomGap && rightGap > leftGap)
            edge = DockOrientation::right;
        else if (leftGap > bottomGap)
            edge = DockOrientation::left;
        else
            edge = DockOrientation::bottom;
        reserve = largest;
    } else if (!revealed) {
        return std::nullopt;
    }

    double const available = isVertical(edge) ? visible.height : visible.width;

    double s = 0;
    if (tileSize && *tileSize > 0) {
        s = std::clamp(*tileSize, smallestIcon, largestIcon);
        // Reads dock without a check, so it may be called only once dock is known to be present.
        auto const fits = [&](double size) { return rowLength(size, *dock, calibration) <= maxLength(available, size, calibration); };
        if (dock && !fits(s)) {
            // Looks for the largest size whose row fits; lo starts at 1 untested, and the result
            // may drop below the smallest requested size.
            double lo = 1;
            double hi = s;
            for (int step = 0; step < bisectionSteps; ++step) {
                double const mid = (lo + hi) / 2;
                if (fits(mid))
                    lo = mid;
                else
                    hi = mid;
            }
            s = lo;
        }
        // The space seen on screen outranks the requested size once they disagree by more than a
        // point.
        if (reserve && std::abs(reservedHeight(s, calibration) - *reserve) > 1)
            s = iconSize(*reserve, calibration);
    } else if (reserve) {
        s = iconSize(*reserve, calibration);
    } else {
        return std::nullopt;
    }

    double const p = calibration.rampPosition(s);
    double const k = rowThickness(s, calibration);
    // Without known contents the row is taken to fill the whole length it may have.
    double length = maxLength(available, s, calibration);
    if (dock)
        length = std::min(length, rowLength(s, *dock, calibration));
    double const edgeGap = std::round(calibration.glassEdgeGap.of(k));
    double const thickness = calibration.rowInset + k - std::round(calibration.glassInnerGap.of(k)) - edgeGap;
    double const endPadding = calibration.glassEndPadding.at(p);
    double const radius = std::round(calibration.glassCornerFactor * thickness);

    // A Dock at the side is centred in the visible height, one at the bottom in the full screen
    // width.
    double const centre = isVertical(edge) ? visible.minY + visible.height / 2 : frame.minX + frame.width / 2;
    double const start = centre - length / 2;

    DockLayout result;
    result.orientation = edge;
    result.tileSize = s;
    switch (edge) {
    case DockOrientation::bottom:
        result.iconRow = { start, frame.minY + calibration.rowInset, length, k };
        result.glass = { start - endPadding, frame.minY + edgeGap, length + 2 * endPadding, thickness, radius, edge };
        break;
    case DockOrientation::left:
        result.iconRow = { frame.minX + calibration.rowInset, start, k, length };
        result.glass = { frame.minX + edgeGap, start - endPadding, thickness, length + 2 * endPadding, radius, edge };
        break;
    case DockOrientation::right:
        // Rectangles start at their low corner, so the row's thickness is subtracted too: a right
        // edge at 1440, an inset of 4 and a thickness of 70 give 1366.
        result.iconRow = { frame.maxX() - calibration.rowInset - k, start, k, length };
        result.glass = { frame.maxX() - thickness - edgeGap, start - endPadding, thickness, length + 2 * endPadding, radius, edge };
        break;
    }
    result.reservedThickness = reserve ? *reserve : reservedHeight(s, calibration);
    return result;
}

}
