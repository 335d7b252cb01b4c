#pragma once

#include "Platform/Layers/MediaClock.hpp"

namespace tavras::test {

// Virtual media time for the length of a test, back to the live clock after.
class VirtualClock {
public:
    explicit VirtualClock(double start = 0) { platform::MediaClock::useVirtualTime(start); }
    ~VirtualClock() { platform::MediaClock::useLiveTime(); }
    VirtualClock(VirtualClock const&) = delete;
    VirtualClock& operator=(VirtualClock const&) = delete;
};

}
