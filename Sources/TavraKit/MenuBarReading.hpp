#pragma once

#include "TavraKit/MenuBarSettings.hpp"

#include <optional>
#include <vector>

namespace tavras {

// The facts the menu bar strips were built for, per display in the app's
// display order (the main display first); every per-display list has the
// same length.
struct MenuBarReading {
    std::vector<double> heights;
    std::vector<bool> fullScreen;
    bool hidesItself = false;
    MenuBarSettings settings;
    // The strips' own layout numbers; compared only as a whole.
    std::vector<std::vector<double>> strips;
    // Seen in full screen since the strips were built.
    std::vector<bool> fullScreenSeen;
    // The last desktop bar height known; empty until a reading is carried.
    std::vector<std::optional<double>> keptDesktopHeights;

    // `fullScreenSeen` absent: as `fullScreen`.
    static MenuBarReading make(std::vector<double> heights, std::vector<bool> fullScreen, bool hidesItself, MenuBarSettings settings,
        std::vector<std::vector<double>> strips, std::optional<std::vector<bool>> fullScreenSeen = std::nullopt);

    // A full-screen display's height is not its desktop height: the kept one stands in.
    std::vector<std::optional<double>> desktopHeights() const;

    bool operator==(MenuBarReading const&) const = default;
};

namespace MenuBarRebuild {

bool needed(MenuBarReading const& shown, MenuBarReading const& now);
// The reading to keep as shown: `now`, with the full-screen facts carried
// forward when no rebuild is needed.
MenuBarReading carried(MenuBarReading const& shown, MenuBarReading const& now);

}

}
