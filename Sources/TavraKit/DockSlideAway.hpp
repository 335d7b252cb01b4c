#pragma once

#include <cstdint>

namespace tavras {

// The own Dock sliding away with the desktop. Every departure and return
// takes a new ticket, so a delayed check can tell whether it is still current.
struct DockSlideAway {
    enum class Due { lapsed, waitForSlide, bringBack };

    // The app checks back this long after leaving.
    static constexpr double fallbackSeconds = 1.5;
    // And again this long after a check that found the desktop still sliding.
    static constexpr double retrySeconds = 0.25;
    static constexpr int maximumRetries = 8;

    bool isAway = false;
    std::int64_t ticket = 0;

    // The new ticket.
    std::int64_t leftWithDesktop();
    // Every check scheduled before lapses.
    void settle();
    Due due(std::int64_t ticket, bool sliding, int retries) const;

    bool operator==(DockSlideAway const&) const = default;
};

}
