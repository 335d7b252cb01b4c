/*
 * Works out the bytes received and sent between two samples of cumulative counters. Each interface
 * is classed by its name, and physical and tunnel traffic are summed apart, because tunnelled
 * bytes also cross a physical port and would count twice if added.
 */
#include "TavraKit/Widgets/NetworkTraffic.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras::NetworkTraffic {

Role role(std::string_view name)
{
    for (std::string_view prefix : { "utun", "ipsec", "ppp", "tun", "tap" })
        if (name.starts_with(prefix))
            return Role::tunnel;
    if (!name.starts_with("en"))
        return Role::ignored;
    auto const rest = platform::characters(name.substr(2));
    if (rest.empty())
        return Role::ignored;
    // "en0" is physical; "en" alone or "en0x" is ignored.
    for (auto const& character : rest)
        if (!platform::isNumber(character))
            return Role::ignored;
    return Role::physical;
}

std::pair<std::uint64_t, std::uint64_t> bytesMoved(InterfaceSample const& earlier, InterfaceSample const& later)
{
    if (earlier.empty())
        return { 0, 0 };
    std::uint64_t physical[2] = {}, tunnel[2] = {};
    for (auto const& [name, counters] : later) {
        // An interface that is new in the later sample has no baseline; its whole running total
        // would otherwise look like fresh traffic.
        auto const before = earlier.find(name);
        if (before == earlier.end())
            continue;
        auto const kind = role(name);
        if (kind == Role::ignored)
            continue;
        auto* sums = kind == Role::physical ? physical : tunnel;
        // After a counter reset the unsigned difference would wrap to a huge value.
        sums[0] += counters.received >= before->second.received ? counters.received - before->second.received : 0;
        sums[1] += counters.sent >= before->second.sent ? counters.sent - before->second.sent : 0;
    }
    // The directions are decided separately, so received may come from the physical sum and sent
    // from the tunnel sum.
    return { std::max(physical[0], tunnel[0]), std::max(physical[1], tunnel[1]) };
}

bool receivedIsReported(InterfaceSample const& sample)
{
    // One such port is enough for false; a sample without physical ports gives true.
    return std::none_of(sample.begin(), sample.end(), [](auto const& entry) {
        return role(entry.first) == Role::physical && entry.second.received == 0 && entry.second.sent > 1'000'000;
    });
}

}
