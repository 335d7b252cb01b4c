#pragma once

namespace tavras::AppearanceQuietMoment {

// How long after a Space slide the desktop still counts as moving.
inline constexpr double secondsAfterSlide = 1.5;
inline constexpr double retrySeconds = 0.3;
inline constexpr double longestWait = 20;

// True to hold an appearance change back and ask again after `retrySeconds`.
constexpr bool waits(bool sliding, double secondsSinceSlide, double waited)
{
    if (waited >= longestWait)
        return false;
    return sliding || secondsSinceSlide < secondsAfterSlide;
}

}
