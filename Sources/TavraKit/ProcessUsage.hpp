#pragma once

#include "Platform/ProcessSamples.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tavras {

// One process in one sample of cumulative counters, as the platform reads it.
using ProcessUsage = platform::ProcessSample;

// Process id to its usage, in process-id order so results repeat.
using UsageSample = std::map<std::int32_t, ProcessUsage>;

UsageSample usageSample(std::vector<platform::ProcessSample> const& processes);

}
