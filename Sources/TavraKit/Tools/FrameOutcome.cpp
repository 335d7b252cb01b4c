/*
 * Compares the frame a window ended up with against the one asked for, edge by edge.
 */
#include "TavraKit/Tools/FrameOutcome.hpp"

#include <cmath>

namespace tavras {

FrameOutcome frameOutcome(ScreenRect const& wanted, std::optional<ScreenRect> const& got, double tolerance)
{
    if (!got)
        return FrameOutcome::didNotMove;
    auto near = [tolerance](double a, double b) { return std::fabs(a - b) <= tolerance; };
    if (!near(got->minX, wanted.minX))
        return FrameOutcome::didNotMove;
    bool const topInPlace = near(got->maxY(), wanted.maxY());
    if (near(got->minY, wanted.minY) && near(got->maxX(), wanted.maxX()) && topInPlace)
        return FrameOutcome::placed;
    // With left and top in place, a window wanted 800 wide that stayed 600 kept its size.
    return topInPlace ? FrameOutcome::keptItsSize : FrameOutcome::didNotMove;
}

}
