#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavras::platform {

// One running process's cumulative counters.
struct ProcessSample {
    std::int32_t pid = 0;
    std::int32_t parent = 0;
    // The executable's path; the short command name when the link cannot be read.
    std::string path;
    std::uint64_t cpuNanoseconds = 0;
    // Linux keeps no per-process energy: always 0.
    std::uint64_t energyNanojoules = 0;
    // Resident memory (rss of /proc/<pid>/stat, the same count as statm).
    std::uint64_t footprintBytes = 0;
    // Time on the graphics engines that the DRM driver reports in fdinfo.
    std::uint64_t gpuNanoseconds = 0;

    bool operator==(ProcessSample const&) const = default;
};

struct ProcessSamples {
    // Every process that could be read, in process-id order; a process
    // that ends while it is read is left out.
    std::function<std::vector<ProcessSample>()> all;

    // Reads <root>/proc; graphics time only where <root>/dev/dri exists.
    static ProcessSamples live(std::filesystem::path const& root = "/");
};

}
