#pragma once

#include "Platform/Date.hpp"
#include "TavraKit/FocusTimer.hpp"

#include <cstdint>

namespace tavras {

// The focus timer as widgets see it.
struct FocusInfo {
    FocusTimer::Phase phase = FocusTimer::Phase::idle;
    // Faces round up to whole minutes.
    std::int64_t remainingSeconds = 0;
    // Counted from 1 within its set.
    std::int64_t session = 1;
    std::int64_t sessionsPerSet = 4;
    bool isPaused = false;
    platform::Date end;

    bool operator==(FocusInfo const&) const = default;
};

}
