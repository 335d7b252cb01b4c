#pragma once

#include "TavraKit/Moments/Moment.hpp"

#include <cstdint>

namespace tavras {

// Something about the machine's power or disk worth one notch moment.
struct HealthEvent {
    enum class Kind { chargingStarted, batteryLow, diskAlmostFull, charged };
    Kind kind = Kind::charged;
    // Whole percent, for chargingStarted and batteryLow.
    std::int64_t percent = 0;
    // For diskAlmostFull.
    std::uint64_t freeBytes = 0;

    static HealthEvent chargingStarted(std::int64_t percent) { return { Kind::chargingStarted, percent, 0 }; }
    static HealthEvent batteryLow(std::int64_t percent) { return { Kind::batteryLow, percent, 0 }; }
    static HealthEvent diskAlmostFull(std::uint64_t freeBytes) { return { Kind::diskAlmostFull, 0, freeBytes }; }
    static HealthEvent charged() { return { Kind::charged, 0, 0 }; }

    Moment moment() const;

    bool operator==(HealthEvent const&) const = default;
};

}
