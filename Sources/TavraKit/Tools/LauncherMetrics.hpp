#pragma once

#include "TavraKit/Tools/LauncherSettings.hpp"

#include "Platform/Geometry.hpp"

namespace tavras {

// The launcher's page area and grid numbers for an area and the settings.
// Sizes are even whole numbers of points.
struct LauncherMetrics {
    static constexpr double topInset = 112;
    static constexpr double bottomInset = 96;
    // A cell is this many icon sizes.
    static constexpr double cellFactor = 1.45;

    int columns = 0;
    int rows = 0;
    double iconSize = 0;
    double cellWidth = 0;
    double cellHeight = 0;

    static platform::Rect pagesFrame(double width, double height);
    // Expects an icon size inside the settings' range, as reading gives.
    static LauncherMetrics make(double pagesWidth, double pagesHeight, LauncherSettings const&);

    bool operator==(LauncherMetrics const&) const = default;
};

}
