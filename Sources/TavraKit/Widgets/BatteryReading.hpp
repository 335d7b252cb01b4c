#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavras {

// The power source's state: a clamped level and the minutes still known.
struct BatteryReading {
    double level = 0;
    bool isCharging = false;
    bool isOnPower = false;
    std::optional<std::int64_t> minutesToEmpty;
    std::optional<std::int64_t> minutesToFull;

    // The level clamped to 0...1; negative minutes count as unknown.
    static BatteryReading make(double level, bool isCharging, bool isOnPower, std::optional<std::int64_t> minutesToEmpty = std::nullopt,
        std::optional<std::int64_t> minutesToFull = std::nullopt);

    // "Charging, 45 min to full", "On power", "2 h 05 min left" ...
    std::string detail() const;

    bool operator==(BatteryReading const&) const = default;
};

}
