#pragma once

#include <optional>
#include <string_view>

namespace tavras {

// What one reading of the system's wallpaper store found.
struct ScreenSaverStoreReading {
    // The store mentions the saver's file name.
    bool isChosen = false;

    // Nothing when the bytes are no property list, or not a dictionary.
    static std::optional<ScreenSaverStoreReading> of(std::string_view tavrasFileName, std::string_view indexPlist);

    bool operator==(ScreenSaverStoreReading const&) const = default;
};

}
