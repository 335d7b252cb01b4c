#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tavras::platform {
struct ProcessSample;
}

namespace tavras {

// One process in one sample of cumulative counters.
struct ProcessUsage {
    std::int32_t pid = 0;
    std::int32_t parent = 0;
    std::string path;
    std::uint64_t cpuNanoseconds = 0;
    // 0 where the system reports no energy.
    std::uint64_t energyNanojoules = 0;
    std::uint64_t footprintBytes = 0;
    std::uint64_t gpuNanoseconds = 0;

    bool operator==(ProcessUsage const&) const = default;
};

// Process id to its usage, in process-id order so results repeat.
using UsageSample = std::map<std::int32_t, ProcessUsage>;

UsageSample usageSample(std::vector<platform::ProcessSample> const& processes);

}
