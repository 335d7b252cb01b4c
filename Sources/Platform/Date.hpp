#pragma once

#include <compare>

namespace tavras::platform {

// A moment in time as seconds since 1 January 2001 00:00:00 UTC, the
// reference date that stored dates use unless a store says otherwise.
struct Date {
    double secondsSinceReferenceDate = 0;

    static constexpr double referenceDateInUnixTime = 978'307'200;

    static constexpr Date fromUnixTime(double seconds) { return { seconds - referenceDateInUnixTime }; }
    constexpr double unixTime() const { return secondsSinceReferenceDate + referenceDateInUnixTime; }
    constexpr Date adding(double seconds) const { return { secondsSinceReferenceDate + seconds }; }
    constexpr double secondsSince(Date other) const { return secondsSinceReferenceDate - other.secondsSinceReferenceDate; }

    static constexpr Date distantPast() { return { -63'114'076'800 }; }
    static constexpr Date distantFuture() { return { 63'113'904'000 }; }

    constexpr auto operator<=>(Date const&) const = default;
};

}
