/*
 * Turns the kernel's page counts and pressure level into a memory reading with a label. The used
 * bytes are capped at the total, so a reading built by fromPages has a fraction from 0 to 1. The
 * pressure is passed through as given, not derived from the counts.
 */
#include "TavraKit/Widgets/MemoryReading.hpp"

#include <algorithm>

namespace tavras {

MemoryReading MemoryReading::fromPages(std::uint64_t pageSize, std::uint64_t internalPages, std::uint64_t purgeablePages, std::uint64_t wiredPages,
    std::uint64_t compressedPages, std::uint64_t totalBytes, Pressure pressure)
{
    // The counts are unsigned: with more purgeable than internal pages, a plain subtraction would
    // wrap to a huge number.
    std::uint64_t const appPages = internalPages > purgeablePages ? internalPages - purgeablePages : 0;
    std::uint64_t const used = pageSize * (appPages + wiredPages + compressedPages);
    return { std::min(used, totalBytes), totalBytes, pressure };
}

double MemoryReading::fraction() const
{
    // A default reading has a total of 0, and dividing by it would give NaN.
    return totalBytes == 0 ? 0 : static_cast<double>(usedBytes) / static_cast<double>(totalBytes);
}

MemoryReading::Pressure pressureFromKernelLevel(long long level)
{
    if (level >= 4)
        return MemoryReading::Pressure::critical;
    if (level == 2 || level == 3)
        return MemoryReading::Pressure::warning;
    return MemoryReading::Pressure::normal;
}

std::string_view title(MemoryReading::Pressure pressure)
{
    switch (pressure) {
    case MemoryReading::Pressure::normal:
        return "Pressure normal";
    case MemoryReading::Pressure::warning:
        return "Pressure high";
    case MemoryReading::Pressure::critical:
        return "Pressure critical";
    }
    return {};
}

}
