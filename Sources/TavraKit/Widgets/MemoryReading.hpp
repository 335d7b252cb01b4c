#pragma once

#include <cstdint>
#include <string_view>

namespace tavras {

// Memory in use, from the kernel's page counts.
struct MemoryReading {
    enum class Pressure { normal, warning, critical };

    std::uint64_t usedBytes = 0;
    std::uint64_t totalBytes = 0;
    Pressure pressure = Pressure::normal;

    static MemoryReading fromPages(std::uint64_t pageSize, std::uint64_t internalPages, std::uint64_t purgeablePages, std::uint64_t wiredPages,
        std::uint64_t compressedPages, std::uint64_t totalBytes, Pressure pressure);

    double fraction() const;

    bool operator==(MemoryReading const&) const = default;
};

// 4 and above critical, 2 and 3 warning, anything else normal.
MemoryReading::Pressure pressureFromKernelLevel(long long level);
std::string_view title(MemoryReading::Pressure pressure);

}
