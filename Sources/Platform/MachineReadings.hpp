#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tavras::platform {

// The machine's live figures in the shape the widgets expect them: the
// processor's tick counters, page counts, pressure level, power source,
// per-interface byte counters, the startup disk and the core count. Every
// reader gives nothing (or an empty list) for a missing or garbled file.
struct MachineReadings {
    struct ProcessorTicks {
        std::uint32_t user = 0;
        std::uint32_t system = 0;
        std::uint32_t idle = 0;
        std::uint32_t nice = 0;
        bool operator==(ProcessorTicks const&) const = default;
    };
    struct MemoryPages {
        std::uint64_t pageSize = 0;
        std::uint64_t internal = 0;
        std::uint64_t purgeable = 0;
        std::uint64_t wired = 0;
        std::uint64_t compressed = 0;
        std::uint64_t totalBytes = 0;
        bool operator==(MemoryPages const&) const = default;
    };
    struct PowerSource {
        double level = 0;
        bool isCharging = false;
        bool isOnPower = false;
        std::optional<std::int64_t> minutesToEmpty;
        std::optional<std::int64_t> minutesToFull;
        bool operator==(PowerSource const&) const = default;
    };
    struct ByteCounters {
        std::uint64_t received = 0;
        std::uint64_t sent = 0;
        bool operator==(ByteCounters const&) const = default;
    };
    struct VolumeSpace {
        std::uint64_t freeBytes = 0;
        std::uint64_t totalBytes = 0;
        bool operator==(VolumeSpace const&) const = default;
    };

    std::function<std::optional<ProcessorTicks>()> processorTicks;
    std::function<std::optional<MemoryPages>()> memoryPages;
    // 1 normal, 2 warning, 4 critical.
    std::function<std::optional<int>()> memoryPressureLevel;
    // Nothing on a machine without a battery.
    std::function<std::optional<PowerSource>()> powerSource;
    // Physical ports as "en<n>", tunnels as "utun<n>", anything else under
    // its own name with "other-" before it.
    std::function<std::map<std::string, ByteCounters, std::less<>>()> interfaceCounters;
    std::function<std::optional<VolumeSpace>()> startupVolume;
    std::function<std::int64_t()> coreCount;
    // The graphics processor's busy share 0...1, where the driver tells it.
    std::function<std::optional<double>()> gpuBusy;

    // Reads /proc and /sys below `root` (the machine's own at "/").
    static MachineReadings live(std::filesystem::path const& root = "/");
};

}
