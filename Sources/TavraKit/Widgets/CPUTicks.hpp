#pragma once

#include <cstdint>
#include <optional>

namespace tavras {

// Cumulative processor ticks; they wrap at 2^32, so only differences mean anything.
struct CPUTicks {
    std::uint32_t user = 0;
    std::uint32_t system = 0;
    std::uint32_t idle = 0;
    std::uint32_t nice = 0;

    // The busy share since the earlier sample; nothing when no tick passed.
    std::optional<double> busyFraction(CPUTicks const& since) const;

    bool operator==(CPUTicks const&) const = default;
};

}
