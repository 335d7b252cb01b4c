#pragma once

#include "TavraKit/FolderIconScope.hpp"
#include "TavraKit/LidAnimation.hpp"

#include <optional>

namespace tavras {

// The person's settings of the app. Only what the saver snapshot reads so
// far; the rest of the settings join this record.
struct AppSettings {
    // The looks' backgrounds are shown on the desktop.
    bool wallpaperEnabled = true;
    // Stored under "lidMoments".
    LidAnimationSettings lidAnimation {};
    // How deep folder icons reach; nothing until the person chooses.
    // Stored under "everyFolderScope" as the scope's raw value.
    std::optional<FolderIconScope> everyFolderScope {};

    bool operator==(AppSettings const&) const = default;
};

}
