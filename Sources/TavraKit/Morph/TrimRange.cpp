/*
 * Keeps a start and an end time inside a clip, turning input that is not finite or is out of range
 * into a value within it. Both moves pass the asked time through `clamped`, then hold it away from
 * the other handle, which itself does not move.
 */
#include "TavraKit/Morph/TrimRange.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

TrimRange TrimRange::covering(double duration)
{
    double const d = std::isfinite(duration) && duration >= 0 ? duration : 0;
    return { d, 0, d };
}

double TrimRange::clamped(double seconds) const
{
    if (!std::isfinite(seconds))
        return 0;
    return std::min(duration, std::max(0.0, seconds));
}

void TrimRange::moveStart(double seconds)
{
    // With `end` at 5 the start stops at 4.9; with `end` at 0.05 it stays at 0.
    start = std::min(clamped(seconds), std::max(0.0, end - shortest));
}

void TrimRange::moveEnd(double seconds)
{
    end = std::max(clamped(seconds), std::min(start + shortest, duration));
}

double TrimRange::seconds(double fraction) const
{
    double const product = fraction * duration;
    if (!std::isfinite(product))
        return 0;
    return std::min(duration, std::max(0.0, product));
}

double TrimRange::fraction(double seconds) const
{
    if (!(duration > 0))
        return 0;
    return clamped(seconds) / duration;
}

TrimRange::Cut TrimRange::cut() const
{
    Cut result;
    if (start > 0)
        result.start = start;
    if (end < duration)
        result.end = end;
    return result;
}

}
