#include "TavraKit/ProcessUsage.hpp"

#include "Platform/ProcessSamples.hpp"

namespace tavras {

UsageSample usageSample(std::vector<platform::ProcessSample> const& processes)
{
    UsageSample result;
    for (auto const& p : processes)
        result.emplace_hint(result.end(), p.pid, ProcessUsage { p.pid, p.parent, p.path, p.cpuNanoseconds, p.energyNanojoules, p.footprintBytes, p.gpuNanoseconds });
    return result;
}

}
