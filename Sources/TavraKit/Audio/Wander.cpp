/*
 * Finds the segment a frame falls in and eases between its two end points.
 */
#include "TavraKit/Audio/Wander.hpp"

#include <algorithm>

namespace tavras {

double Wander::at(std::int64_t frame) const
{
    double const b = static_cast<double>(frame) / step;
    // Stopping at the second-last point keeps points[i + 1] in range; the curve needs at least two
    // points.
    auto const k = std::min(static_cast<std::int64_t>(points.size()) - 2, static_cast<std::int64_t>(b));
    double const f = std::min(1.0, b - static_cast<double>(k));
    double const s = (3 - 2 * f) * (f * f);
    auto const i = static_cast<std::size_t>(k);
    return (points[i + 1] - points[i]) * s + points[i];
}

}
