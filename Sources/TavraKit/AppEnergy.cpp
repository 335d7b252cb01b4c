/*
 * Words an app's energy, processor, graphics and memory use for display. Watts lead only when they
 * are known and reach the quiet threshold; otherwise the processor share stands in.
 */
#include "TavraKit/AppEnergy.hpp"

#include "Platform/Text.hpp"
#include "TavraKit/EnergyRanking.hpp"
#include "TavraKit/Widgets/WidgetText.hpp"

#include <cmath>

namespace tavras {

namespace {

std::string processorPercent(double cpu)
{
    // The share is a fraction, so 1.5 reads "150%". Rounding first sends halves away from zero:
    // 0.125 gives 13%, where the format alone would give 12%.
    return platform::format("%.0f%%", std::round(cpu * 100));
}

std::string wattsText(double watts)
{
    return platform::fixedText(watts, 1) + " W";
}

}

std::string AppEnergy::compactValue() const
{
    if (watts && *watts >= EnergyRanking::quietBelowWatts)
        return wattsText(*watts);
    return processorPercent(cpu);
}

std::string AppEnergy::detail() const
{
    if (watts && *watts >= EnergyRanking::quietBelowWatts)
        return wattsText(*watts) + " (" + processorPercent(cpu) + " CPU)";
    return processorPercent(cpu) + " CPU";
}

std::string AppEnergy::value(UsageMeasure measure) const
{
    switch (measure) {
    case UsageMeasure::cpu:
        return processorPercent(cpu);
    case UsageMeasure::gpu:
        return WidgetText::percent(gpu);
    case UsageMeasure::memory:
        return WidgetText::bytes(static_cast<double>(memoryBytes));
    case UsageMeasure::energy:
        return detail();
    }
    // Reached only by a value outside the enum.
    return {};
}

}
