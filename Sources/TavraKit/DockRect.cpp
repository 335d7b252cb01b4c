/*
 * Cuts a Dock strip off a rectangle by moving one side inwards.
 */
#include "TavraKit/DockRect.hpp"

#include <algorithm>

namespace tavras {

DockRect DockRect::less(DockRect strip, DockOrientation edge) const
{
    DockRect result = *this;
    switch (edge) {
    case DockOrientation::bottom: {
        // Clamping keeps the side within the rectangle: for 0 to 100, a strip up to 30 leaves a
        // height of 70, one up to 120 leaves 0.
        double const bottom = std::min(std::max(minY, strip.maxY()), maxY());
        result.minY = bottom;
        result.height = maxY() - bottom;
        break;
    }
    case DockOrientation::left: {
        double const left = std::min(std::max(minX, strip.maxX()), maxX());
        result.minX = left;
        result.width = maxX() - left;
        break;
    }
    case DockOrientation::right: {
        double const right = std::max(std::min(maxX(), strip.minX), minX);
        result.width = right - minX;
        break;
    }
    }
    return result;
}

}
