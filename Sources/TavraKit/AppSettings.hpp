#pragma once

#include "TavraKit/LidAnimation.hpp"

namespace tavras {

// The person's settings of the app. Only what the saver snapshot reads so
// far; the rest of the settings join this record.
struct AppSettings {
    // The looks' backgrounds are shown on the desktop.
    bool wallpaperEnabled = true;
    // Stored under "lidMoments".
    LidAnimationSettings lidAnimation {};

    bool operator==(AppSettings const&) const = default;
};

}
