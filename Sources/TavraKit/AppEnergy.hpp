#pragma once

#include "TavraKit/UsageMeasure.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavras {

// One app, or one group of processes without an app, between two samples.
struct AppEnergy {
    // The bundle's path, or the executable's when no bundle owns the group.
    std::string id;
    std::string name;
    std::optional<std::string> bundlePath;
    // The bundle's main executable first.
    std::vector<std::int32_t> pids;
    // Processor seconds per second (1 = one core busy).
    double cpu = 0;
    // Absent when the samples carried no energy.
    std::optional<double> watts;
    std::uint64_t memoryBytes = 0;
    double gpu = 0;

    // "1.3 W" or "12%".
    std::string compactValue() const;
    // "1.3 W (12% CPU)" or "12% CPU".
    std::string detail() const;
    std::string value(UsageMeasure measure) const;

    bool operator==(AppEnergy const&) const = default;
};

}
