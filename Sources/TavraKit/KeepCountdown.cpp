/*
 * Works out a countdown's remaining whole seconds from its start and length.
 */
#include "TavraKit/KeepCountdown.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

KeepCountdown KeepCountdown::make(platform::Date startedAt, std::int64_t seconds)
{
    return { startedAt, seconds < 1 ? 0 : seconds };
}

std::int64_t KeepCountdown::secondsLeft(platform::Date now) const
{
    double const left = deadline().secondsSince(now);
    if (!(left > 0))
        return 0;
    // Capped before the cast to stay in range; 3.2 left shows 4.
    return std::min(static_cast<std::int64_t>(std::ceil(std::min(left, static_cast<double>(seconds)))), seconds);
}

}
