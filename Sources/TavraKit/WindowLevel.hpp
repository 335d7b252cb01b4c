#pragma once

#include "Platform/WindowServer.hpp"

#include <cstdint>

namespace tavras {

// A window level counted in steps from one of the platform's levels.
struct WindowLevel {
    using Base = platform::WindowLevelKey;

    Base base = Base::normal;
    int steps = 0;

    // Backdrop windows sit at least this many levels above the desktop.
    static constexpr int backdropFloor = 2;

    // The platform's level number of this level.
    constexpr std::int64_t value() const { return platform::windowLevel(base) + steps; }

    // Just above the system wallpaper and at least `backdropFloor` above the
    // desktop, but always below the desktop icons.
    static constexpr std::int64_t backdrop(std::int64_t wallpaper, std::int64_t desktop, std::int64_t icons)
    {
        std::int64_t const candidate = wallpaper + 1 > desktop + backdropFloor ? wallpaper + 1 : desktop + backdropFloor;
        return candidate < icons - 1 ? candidate : icons - 1;
    }

    bool operator==(WindowLevel const&) const = default;
};

}
