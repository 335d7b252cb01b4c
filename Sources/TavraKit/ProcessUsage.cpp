/*
 * Indexes process samples by pid.
 */
#include "TavraKit/ProcessUsage.hpp"

namespace tavras {

UsageSample usageSample(std::vector<platform::ProcessSample> const& processes)
{
    UsageSample result;
    // The end hint suits ascending ids; a repeated pid keeps its first sample.
    for (auto const& p : processes)
        result.emplace_hint(result.end(), p.pid, p);
    return result;
}

}
