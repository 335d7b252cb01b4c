/*
 * Works out how long a repeating timeline runs and folds a local time into one simple duration,
 * using the fill mode outside the active interval.
 */
#include "Platform/Layers/MediaTiming.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavras::platform {

double MediaTiming::activeDuration(double d) const
{
    double cycle = autoreverses ? 2 * d : d;
    // A positive repeatDuration wins over repeatCount, even an infinite one.
    if (repeatDuration > 0)
        return repeatDuration;
    if (std::isinf(repeatCount))
        return std::numeric_limits<double>::infinity();
    return cycle * (repeatCount > 0 ? repeatCount : 1);
}

std::optional<double> MediaTiming::simpleTime(double local, double d) const
{
    if (!(d > 0))
        return std::nullopt;
    double cycle = autoreverses ? 2 * d : d;
    double total = activeDuration(d);
    bool holdsBefore = fillMode == FillMode::backwards || fillMode == FillMode::both;
    bool holdsAfter = fillMode == FillMode::forwards || fillMode == FillMode::both;
    double within = 0;
    if (local < 0) {
        if (!holdsBefore)
            return std::nullopt;
        within = 0;
    } else if (local >= total) {
        if (!holdsAfter)
            return std::nullopt;
        // The last instant of the active interval, which ends a cycle rather
        // than starting the next one.
        double cycles = std::ceil(total / cycle) - 1;
        // With d = 2 and repeatCount 1.5, total is 3 and this holds at 3 − 2 = 1; with repeatCount
        // 2 it holds at 4 − 2 = 2.
        within = total - std::max(cycles, 0.0) * cycle;
    } else {
        within = local - std::floor(local / cycle) * cycle;
    }
    // The second half runs backwards: for d = 2, 3 becomes 1.
    if (autoreverses && within > d)
        within = 2 * d - within;
    return std::min(std::max(within, 0.0), d);
}

}
