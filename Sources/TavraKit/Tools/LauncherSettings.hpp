#pragma once

#include "TavraKit/Tools/HotKeyCombo.hpp"
#include "TavraKit/Tools/LauncherLayout.hpp"

#include "Platform/JsonFwd.hpp"

#include <optional>

namespace tavras {

// The person's launcher: its hot key, the grid (columns and rows, or
// automatic), the wished icon size and the stored arrangement.
struct LauncherSettings {
    struct IntRange {
        int lower;
        int upper;
    };
    static constexpr IntRange columnRange { 4, 10 };
    static constexpr IntRange rowRange { 3, 7 };
    static constexpr double minIconSize = 40;
    static constexpr double maxIconSize = 160;

    bool hotKeyEnabled = false;
    HotKeyCombo hotKey = defaultHotKey();
    std::optional<int> columns;
    std::optional<int> rows;
    double iconSize = 128;
    bool gridDefaultsMoved = true;
    LauncherLayout layout;

    // "A" with control and option.
    static HotKeyCombo defaultHotKey();

    // Key by key; former grid defaults (7 columns, 5 rows, 72-point icons)
    // move to the current ones once; grid and icon values are clamped.
    static LauncherSettings decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(LauncherSettings const&) const = default;
};

}
