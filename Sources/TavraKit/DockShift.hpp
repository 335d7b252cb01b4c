#pragma once

namespace tavras {

// How far to move the companion so the Dock's glass is out of its way.
struct DockShift {
    // Positive to the right.
    double dx = 0;
    // Upward.
    double dy = 0;

    static DockShift const none;

    double amount() const { return dx != 0 ? dx : dy; }

    bool operator==(DockShift const&) const = default;
};

inline constexpr DockShift DockShift::none {};

}
