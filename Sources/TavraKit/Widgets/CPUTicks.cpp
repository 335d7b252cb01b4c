/*
 * Compares two samples of running tick counters to get the share of time spent busy between them.
 */
#include "TavraKit/Widgets/CPUTicks.hpp"

namespace tavras {

std::optional<double> CPUTicks::busyFraction(CPUTicks const& since) const
{
    // Unsigned 32-bit differences survive a counter that wrapped.
    auto const delta = [](std::uint32_t later, std::uint32_t earlier) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(later - earlier)); };
    // Sums are kept in 64 bits because several 32-bit differences can exceed 32. With 30 busy and
    // 70 idle ticks the share is 0.3.
    std::uint64_t const busy = delta(user, since.user) + delta(system, since.system) + delta(nice, since.nice);
    std::uint64_t const total = busy + delta(idle, since.idle);
    if (total == 0)
        return std::nullopt;
    double const share = static_cast<double>(busy) / static_cast<double>(total);
    return share > 0 ? (share > 1 ? 1.0 : share) : 0.0;
}

}
