#include "TavraKit/Widgets/CPUTicks.hpp"

namespace tavras {

namespace {

    // Unsigned 32-bit differences survive a counter that wrapped.
    std::uint64_t delta(std::uint32_t later, std::uint32_t earlier) { return static_cast<std::uint32_t>(later - earlier); }

}

std::optional<CPUSplit> CPUTicks::split(CPUTicks const& since) const
{
    double const u = static_cast<double>(delta(user, since.user) + delta(nice, since.nice));
    double const s = static_cast<double>(delta(system, since.system));
    double const i = static_cast<double>(delta(idle, since.idle));
    double const total = u + s + i;
    if (total == 0)
        return std::nullopt;
    return CPUSplit { u / total, s / total, i / total };
}

std::optional<double> CPUTicks::busyFraction(CPUTicks const& since) const
{
    std::uint64_t const busy = delta(user, since.user) + delta(system, since.system) + delta(nice, since.nice);
    std::uint64_t const total = busy + delta(idle, since.idle);
    if (total == 0)
        return std::nullopt;
    double const share = static_cast<double>(busy) / static_cast<double>(total);
    return share > 0 ? (share > 1 ? 1.0 : share) : 0.0;
}

}
