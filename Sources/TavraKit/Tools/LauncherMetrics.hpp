#pragma once

#include "TavraKit/Tools/LauncherSettings.hpp"

namespace tavras {

// The launcher's page area and grid numbers for an area and the settings.
// Sizes are even whole numbers of points.
struct LauncherMetrics {
    static constexpr double topInset = 112;
    static constexpr double bottomInset = 96;
    // A cell is this many icon sizes.
    static constexpr double cellFactor = 1.45;

    struct Frame {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        bool operator==(Frame const&) const = default;
    };

    int columns = 0;
    int rows = 0;
    double iconSize = 0;
    double cellWidth = 0;
    double cellHeight = 0;

    static Frame pagesFrame(double width, double height);
    // Expects an icon size inside the settings' range, as reading gives.
    static LauncherMetrics make(double pagesWidth, double pagesHeight, LauncherSettings const&);

    bool operator==(LauncherMetrics const&) const = default;
};

}
