#pragma once

#include <cstdint>

namespace tavras {

// Where the audio engine plays: the device and its format.
struct AudioRoute {
    std::uint32_t deviceID = 0;
    double sampleRate = 0;
    std::uint32_t channels = 0;

    bool operator==(AudioRoute const&) const = default;
};

}
