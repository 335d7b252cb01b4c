#pragma once

#include "TavraKit/AppEnergy.hpp"
#include "TavraKit/Widgets/BatteryReading.hpp"
#include "TavraKit/Widgets/MemoryReading.hpp"
#include "TavraKit/Widgets/StatHistory.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavras {

// The latest readings of the machine in a widget snapshot.
struct SystemReadings {
    static constexpr long long historyCapacity = 40;

    StatHistory cpu = StatHistory::make(historyCapacity);
    // Absent where the machine reports no graphics load.
    std::optional<StatHistory> gpu;
    std::optional<MemoryReading> memory;
    std::optional<BatteryReading> battery;
    double downPerSecond = 0;
    double upPerSecond = 0;
    // When false, network faces show the upload side only.
    bool downloadReported = true;
    StatHistory upload = StatHistory::make(historyCapacity);
    StatHistory download = StatHistory::make(historyCapacity);
    std::optional<std::uint64_t> diskFree;
    std::optional<std::uint64_t> diskTotal;
    // Absent until measured.
    std::optional<std::vector<AppEnergy>> energyApps;

    bool operator==(SystemReadings const&) const = default;
};

}
