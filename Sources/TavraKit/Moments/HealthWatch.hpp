#pragma once

#include "TavraKit/Moments/HealthEvent.hpp"
#include "TavraKit/Widgets/BatteryReading.hpp"

#include <cstdint>
#include <optional>

namespace tavras {

// Raises a power or disk moment once per crossing of its threshold, and
// re-arms only after the value has moved clearly back.
class HealthWatch {
public:
    static constexpr double lowBattery = 0.15;
    static constexpr double lowBatteryRearm = 0.2;
    static constexpr double charged = 0.995;
    static constexpr std::uint64_t diskFloorBytes = 5'000'000'000;

    std::optional<HealthEvent> battery(BatteryReading const& reading);
    static std::uint64_t diskThreshold(std::uint64_t total);
    std::optional<HealthEvent> disk(std::uint64_t free, std::uint64_t total);

    bool operator==(HealthWatch const&) const = default;

private:
    std::optional<bool> m_wasOnPower;
    bool m_lowSaid = false;
    bool m_chargedSaid = false;
    std::optional<bool> m_diskSaid;
};

}
