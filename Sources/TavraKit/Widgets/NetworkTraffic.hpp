#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace tavras {

// One interface's cumulative byte counters in one sample.
struct InterfaceCounters {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;

    bool operator==(InterfaceCounters const&) const = default;
};

// Interface name ("en0") to its counters.
using InterfaceSample = std::map<std::string, InterfaceCounters, std::less<>>;

// Bytes moved between two samples of the interfaces' counters.
namespace NetworkTraffic {

    enum class Role { physical, tunnel, ignored };

    Role role(std::string_view interfaceName);
    // The larger of the physical and the tunnel traffic in each direction;
    // a counter that went down counts as nothing.
    std::pair<std::uint64_t, std::uint64_t> bytesMoved(InterfaceSample const& earlier, InterfaceSample const& later);
    // False when a physical port shows nothing received but over a megabyte sent.
    bool receivedIsReported(InterfaceSample const& sample);

}

}
