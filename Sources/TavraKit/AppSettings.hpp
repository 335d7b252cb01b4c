#pragma once

namespace tavras {

// The person's settings of the app. Only what the saver snapshot reads so
// far; the rest of the settings join this record.
struct AppSettings {
    // The looks' backgrounds are shown on the desktop.
    bool wallpaperEnabled = true;

    bool operator==(AppSettings const&) const = default;
};

}
