/*
 * Decides, display by display, whether a full-screen app or a single window hides it. Full-screen
 * indexes are taken as given, and the other displays are checked against the windows in two ways:
 * by share of area, and by reaching up to the menu-bar band. The second check depends on which
 * edge is the top, so frames with a top-left origin go through appKitRect first.
 */
#include "TavraKit/CoverageGeometry.hpp"

#include <algorithm>

namespace tavras::CoverageGeometry {

namespace {

struct Overlap {
    double width = 0;
    double height = 0;
};

Overlap overlap(DockRect const& window, DockRect const& display)
{
    double const width = std::min(window.maxX(), display.maxX()) - std::max(window.minX, display.minX);
    double const height = std::min(window.maxY(), display.maxY()) - std::max(window.minY, display.minY);
    // Without the floor at zero, a window apart from the display on both axes would have two
    // negative sides and so a positive area.
    return { std::max(width, 0.0), std::max(height, 0.0) };
}

bool coversByArea(DockRect const& window, DockRect const& display)
{
    auto const o = overlap(window, display);
    return o.width * o.height >= coveredShare * display.width * display.height;
}

bool coversBelowBar(DockRect const& window, DockRect const& display)
{
    auto const o = overlap(window, display);
    // 1 − 0.995 as doubles compute it: 0.0050000000000000044.
    double const allowance = 1 - coveredShare;
    // On a 1440 × 900 display at the origin, a 1440 × 860 window from y 0 has about 95.6 % of the
    // area and fails coversByArea. It passes here, as its bottom lies within 4.5 points and its
    // top reaches 856.
    return o.width >= coveredShare * display.width && window.minY <= display.minY + allowance * display.height
        && window.maxY() >= display.maxY() - menuBarBand;
}

// Windows are tested one at a time, so two that each fill half a display do not cover it together.
bool anyWindow(std::vector<DockRect> const& windows, DockRect const& display, bool (*covers)(DockRect const&, DockRect const&))
{
    return std::any_of(windows.begin(), windows.end(), [&](DockRect const& w) { return covers(w, display); });
}

}

DockRect appKitRect(DockRect fromQuartz, double mainDisplayHeight)
{
    // With a main display 1080 high, a frame 25 from the top and 1000 high gets minY 1080 − 1025 =
    // 55.
    return { fromQuartz.minX, mainDisplayHeight - (fromQuartz.minY + fromQuartz.height), fromQuartz.width, fromQuartz.height };
}

std::set<int> covered(std::vector<DockRect> const& displays, std::vector<DockRect> const& windows, std::set<int> const& fullScreen)
{
    std::set<int> result;
    for (int index : fullScreen) {
        // Indexes outside the display list are dropped, so the result can index `displays`.
        if (index >= 0 && static_cast<std::size_t>(index) < displays.size())
            result.insert(index);
    }
    for (std::size_t i = 0; i < displays.size(); ++i) {
        int const index = static_cast<int>(i);
        if (!result.contains(index) && (anyWindow(windows, displays[i], coversByArea) || anyWindow(windows, displays[i], coversBelowBar)))
            result.insert(index);
    }
    return result;
}

std::set<int> coveredBelowBarOnly(std::vector<DockRect> const& displays, std::vector<DockRect> const& windows, std::set<int> const& fullScreen)
{
    std::set<int> result;
    for (std::size_t i = 0; i < displays.size(); ++i) {
        int const index = static_cast<int>(i);
        // One window covering by area rules the display out, even if another passes only the lower
        // test.
        if (!fullScreen.contains(index) && anyWindow(windows, displays[i], coversBelowBar) && !anyWindow(windows, displays[i], coversByArea))
            result.insert(index);
    }
    return result;
}

}

namespace tavras::CoverageReads {

CoverageRead needed(bool hasStages, bool showsCompanion, bool showsWidgets)
{
    return hasStages || showsCompanion || showsWidgets ? CoverageRead::windows : CoverageRead::fullScreenOnly;
}

}
