/*
 * Combines four independent flags into one answer: a single true flag is enough to make isWatching
 * false, and the defaults give true.
 */
#pragma once

namespace tavras {

// Whether anyone can be watching the screen.
struct Audience {
    bool screensAsleep = false;
    bool screenLocked = false;
    bool sessionInactive = false;
    bool screenSaverShowing = false;

    constexpr bool isWatching() const { return !(screensAsleep || screenLocked || sessionInactive || screenSaverShowing); }

    bool operator==(Audience const&) const = default;
};

}
