#pragma once

namespace tavras {

// Polling while the mouse button is down: look for a file drag quickly for a
// few seconds, follow one once it is there, else only watch for the release.
struct FileDragHold {
    enum class Step { released, look, follow, wait };

    static constexpr double lookEvery = 0.05;
    static constexpr double releaseCheckEvery = 0.25;
    // How long the button may be held before the app stops looking.
    static constexpr double lookFor = 4;

    bool looks = true;

    Step tick(bool buttonDown, bool isDragging, double heldFor);
    void gaveUp() { looks = false; }
    // Seconds until the next tick.
    double interval(bool isDragging) const { return looks || isDragging ? lookEvery : releaseCheckEvery; }

    bool operator==(FileDragHold const&) const = default;
};

}
