#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavras {

// The battery's long-term condition for the details panel.
struct BatteryCondition {
    // Never empty.
    std::optional<std::string> health;
    // Never negative.
    std::optional<std::int64_t> cycles;
    // Full charge against design capacity, 0 to 1.
    std::optional<double> maximumCapacity;

    // Capacities in one and the same unit; below 1 counts as unknown.
    static BatteryCondition make(std::optional<std::string> health, std::optional<std::int64_t> cycles, std::optional<std::int64_t> fullCharge,
        std::optional<std::int64_t> design);

    // "Normal, 87% capacity, 412 cycles"; nothing when nothing is known.
    std::optional<std::string> summary() const;

    bool operator==(BatteryCondition const&) const = default;
};

}
