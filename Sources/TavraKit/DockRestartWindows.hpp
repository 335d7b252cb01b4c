#pragma once

#include "TavraKit/DockRect.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tavras::DockRestartWindows {

// A window of another app, as a keeper reports it.
struct Window {
    std::int32_t pid = 0;
    std::string title;
    DockRect frame;
    bool isMinimized = false;

    bool operator==(Window const&) const = default;
};

// What was minimised and hidden before a Dock restart and is still to be
// put back.
struct Snapshot {
    std::vector<Window> minimized;
    // On screen, of an app that also had a minimised window: these must
    // stay on screen.
    std::vector<Window> visible;
    std::set<std::int32_t> hiddenApps;
    // Asked to hide and not yet seen hidden.
    std::set<std::int32_t> hidingAgain;
    bool isComplete = false;

    static Snapshot of(std::vector<Window> const& windows, std::set<std::int32_t> hiddenApps, bool isComplete);

    bool isEmpty() const { return minimized.empty() && hiddenApps.empty(); }
    // Indices of the listed windows to minimise; those found leave
    // `minimized`.
    std::vector<std::size_t> takeWindowsToMinimize(std::vector<Window> const& listed);
    std::set<std::int32_t> takeAppsToHide(std::set<std::int32_t> const& hiddenNow, std::set<std::int32_t> const& running);

    bool operator==(Snapshot const&) const = default;
};

// The seam to real windows and apps.
struct Keeper {
    struct Listed {
        Window window;
        std::function<void()> minimize;
        // Nothing when the window's state cannot be read.
        std::function<std::optional<bool>()> isMinimizedNow;
    };
    struct Capture {
        Snapshot snapshot;
        std::vector<Listed> minimized;
    };

    // The windows of the given apps (of all apps without a set); nothing
    // when they cannot be listed.
    std::function<std::optional<std::vector<Listed>>(std::optional<std::set<std::int32_t>> const&)> windows;
    std::function<std::set<std::int32_t>()> hiddenApps;
    std::function<std::set<std::int32_t>()> runningApps;
    std::function<void(std::int32_t)> hide;
    // May be empty: then the keeper cannot judge and never blocks a restart.
    std::function<bool()> seesWindows;

    Capture capture() const;
    Snapshot snapshot() const { return capture().snapshot; }
    std::optional<std::size_t> minimisedCount() const;
    bool allowsRestart(Snapshot const& snapshot) const;
    // Blocks through `wait` until everything is back or time runs out.
    void putBack(Snapshot snapshot, std::vector<Listed> const& kept, double seconds, std::function<void(double)> const& wait) const;
};

}
