/*
 * Grows a glass plate along its long axis until it spans the given rectangles.
 */
#include "TavraKit/DockGlass.hpp"

#include <algorithm>

namespace tavras {

DockGlass DockGlass::stretched(std::vector<DockRect> const& over) const
{
    if (over.empty())
        return *this;
    DockGlass result = *this;
    if (isVertical(orientation)) {
        double low = minY;
        double high = maxY();
        // Starting from the plate's own ends means it cannot shrink: 100 to 300 with a rectangle
        // from 280 to 340 becomes 100 to 340.
        for (auto const& rect : over) {
            low = std::min(low, rect.minY);
            high = std::max(high, rect.maxY());
        }
        result.minY = low;
        result.height = high - low;
    } else {
        double low = minX;
        double high = maxX();
        for (auto const& rect : over) {
            low = std::min(low, rect.minX);
            high = std::max(high, rect.maxX());
        }
        result.minX = low;
        result.width = high - low;
    }
    return result;
}

}
