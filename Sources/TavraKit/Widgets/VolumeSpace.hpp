#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavras {

// One mounted volume's space; the mount path is its identity.
struct VolumeSpace {
    std::string name;
    // "/" for the startup volume.
    std::string path;
    std::uint64_t free = 0;
    std::uint64_t total = 0;

    // Free is capped at the total.
    static VolumeSpace make(std::string name, std::string path, std::uint64_t free, std::uint64_t total);

    std::string const& id() const { return path; }
    double usedFraction() const;
    // "120 GB free of 500 GB".
    std::string detail() const;
    // At least `minimum` bytes large; the startup volume first, the others by
    // name as a file browser orders them.
    static std::vector<VolumeSpace> shown(std::vector<VolumeSpace> const& volumes, std::uint64_t minimum);

    bool operator==(VolumeSpace const&) const = default;
};

}
