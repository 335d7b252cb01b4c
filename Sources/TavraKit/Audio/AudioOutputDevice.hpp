#pragma once

#include <cstdint>
#include <string>

namespace tavras {

// One device of the audio system, as the app reads it.
struct AudioOutputDevice {
    std::uint32_t id = 0;
    std::string name;
    bool hasOutputStreams = false;
    bool canBeDefault = false;
    bool isHidden = false;

    bool operator==(AudioOutputDevice const&) const = default;
};

}
