/*
 * Finds the lines along which a frame is aligned with other rectangles. guides() compares the two
 * edges and the centre of the frame with those of each rectangle, on both axes, and add() merges
 * matches that fall on nearly the same line.
 */
#include "TavraKit/Widgets/WidgetGuide.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavras {

namespace {

void add(std::vector<WidgetGuide>& guides, WidgetGuide guide, double tolerance)
{
    for (auto& existing : guides) {
        if (existing.isVertical == guide.isVertical && std::abs(existing.position - guide.position) <= tolerance) {
            // The first guide keeps its position and only its extent grows: with tolerance 4, x =
            // 100 from 0 to 150 and x = 103 from 300 to 450 become x = 100 from 0 to 450.
            existing.from = std::min(existing.from, guide.from);
            existing.to = std::max(existing.to, guide.to);
            return;
        }
    }
    guides.push_back(guide);
}

bool nearAny(double line, std::array<double, 3> const& lines, double tolerance)
{
    return std::any_of(lines.begin(), lines.end(), [&](double other) { return std::abs(other - line) <= tolerance; });
}

}

std::vector<WidgetGuide> WidgetGuide::guides(DockRect const& frame, std::vector<DockRect> const& others, double tolerance)
{
    std::vector<WidgetGuide> result;
    for (auto const& other : others) {
        std::array<double, 3> const otherXs { other.minX, other.midX(), other.maxX() };
        // Any line may match any other, so a left edge can align with a centre. The guide sits on
        // the frame's own line and reaches across both rectangles.
        for (double x : { frame.minX, frame.midX(), frame.maxX() }) {
            if (nearAny(x, otherXs, tolerance))
                add(result, { true, x, std::min(frame.minY, other.minY), std::max(frame.maxY(), other.maxY()) }, tolerance);
        }
        std::array<double, 3> const otherYs { other.minY, other.midY(), other.maxY() };
        for (double y : { frame.minY, frame.midY(), frame.maxY() }) {
            if (nearAny(y, otherYs, tolerance))
                add(result, { false, y, std::min(frame.minX, other.minX), std::max(frame.maxX(), other.maxX()) }, tolerance);
        }
    }
    return result;
}

}
