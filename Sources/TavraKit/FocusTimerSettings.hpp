#pragma once

#include "Platform/JsonFwd.hpp"

#include <cstdint>

namespace tavras {

// The person's focus timer lengths in minutes and the sessions in a set.
// Stored values are kept as they are; the timer works only with `clamped()`.
struct FocusTimerSettings {
    std::int64_t workMinutes = 25;
    std::int64_t breakMinutes = 5;
    std::int64_t longBreakMinutes = 15;
    std::int64_t sessionsBeforeLongBreak = 4;

    // Work 1–180, break 1–60, long break 1–120, 1–12 sessions.
    FocusTimerSettings clamped() const;

    // The value the settings page keeps for picked minutes: snapped to the
    // step (halves away from zero) when the step is 2 or more, then limited
    // to lower…upper.
    static std::int64_t pageMinutes(std::int64_t value, std::int64_t lower, std::int64_t upper, std::int64_t step);

    static FocusTimerSettings decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(FocusTimerSettings const&) const = default;
};

}
