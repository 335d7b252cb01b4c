/*
 * Limits the timer's lengths, snaps minutes picked on the settings page, and reads and writes the
 * settings under the same four keys. Decoding doesn't clamp, so a value out of range survives
 * until clamped() is called.
 */
#include "TavraKit/FocusTimerSettings.hpp"

#include "Platform/Json.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

FocusTimerSettings FocusTimerSettings::clamped() const
{
    return {
        std::clamp<std::int64_t>(workMinutes, 1, 180),
        std::clamp<std::int64_t>(breakMinutes, 1, 60),
        std::clamp<std::int64_t>(longBreakMinutes, 1, 120),
        std::clamp<std::int64_t>(sessionsBeforeLongBreak, 1, 12),
    };
}

// With step 5, 13 becomes 5 * round(2.6) = 15. The limits come after the snapping and may leave
// the step: 2 snaps to 0, then a lower limit of 1 makes it 1. If the limits cross, `lower` wins.
std::int64_t FocusTimerSettings::pageMinutes(std::int64_t value, std::int64_t lower, std::int64_t upper, std::int64_t step)
{
    if (step >= 2)
        value = step * static_cast<std::int64_t>(std::round(static_cast<double>(value) / static_cast<double>(step)));
    return std::max(lower, std::min(value, upper));
}

FocusTimerSettings FocusTimerSettings::decode(platform::Decoder const& d)
{
    return {
        d.required<std::int64_t>("workMinutes"),
        d.required<std::int64_t>("breakMinutes"),
        d.required<std::int64_t>("longBreakMinutes"),
        d.required<std::int64_t>("sessionsBeforeLongBreak"),
    };
}

void FocusTimerSettings::encode(platform::Encoder& e) const
{
    e.set("workMinutes", workMinutes);
    e.set("breakMinutes", breakMinutes);
    e.set("longBreakMinutes", longBreakMinutes);
    e.set("sessionsBeforeLongBreak", sessionsBeforeLongBreak);
}

}
