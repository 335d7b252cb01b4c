#pragma once

namespace tavras {

// Spaces out a periodic check by the person's activity: no input since the
// last check, no check.
struct InputPacedCheck {
    double interval = 0;
    double awayInterval = 0;
    double awayAfter = 0;

    constexpr bool shouldCheck(double secondsSinceLastCheck, double userIdleSeconds) const { return userIdleSeconds <= secondsSinceLastCheck; }
    constexpr double nextDelay(double userIdleSeconds) const { return userIdleSeconds >= awayAfter ? awayInterval : interval; }

    bool operator==(InputPacedCheck const&) const = default;
};

}
