#pragma once

#include "Platform/Date.hpp"

#include <cstdint>

namespace tavras {

// A short countdown in whole seconds; what it guards is the caller's.
struct KeepCountdown {
    platform::Date startedAt {};
    std::int64_t seconds = standardSeconds;

    static constexpr std::int64_t standardSeconds = 10;

    // A length below 1 is stored as 0.
    static KeepCountdown make(platform::Date startedAt, std::int64_t seconds = standardSeconds);

    platform::Date deadline() const { return startedAt.adding(static_cast<double>(seconds)); }
    // Rounded up, never more than the length (a clock set back shows the full length).
    std::int64_t secondsLeft(platform::Date now) const;
    bool isFinished(platform::Date now) const { return now >= deadline(); }

    bool operator==(KeepCountdown const&) const = default;
};

}
