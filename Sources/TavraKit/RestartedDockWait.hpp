#pragma once

namespace tavras::RestartedDockWait {

inline constexpr double drawSeconds = 1.2;
inline constexpr double longest = 5;
inline constexpr double poll = 0.1;

enum class Step { done, wait };

// How long to wait for a restarted Dock to be drawn; a self-hiding Dock
// shows no window to look for.
constexpr Step step(double elapsed, bool dockWindowOnScreen, bool dockHidesItself)
{
    if (elapsed >= longest)
        return Step::done;
    if (dockHidesItself)
        return elapsed >= drawSeconds ? Step::done : Step::wait;
    return dockWindowOnScreen ? Step::done : Step::wait;
}

}
