#pragma once

#include "TavraKit/Tools/KeptApp.hpp"
#include "TavraKit/Tools/ServerWindow.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// When an app may be quit because its last real window closed.
namespace QuitOnCloseRule {

// Lower-case bundle ids of apps that are never quit.
std::set<std::string, std::less<>> const& neverQuit();
inline constexpr double closeClickSeconds = 4;

bool mayQuit(std::optional<std::string_view> bundleID, bool isRegularApp, std::optional<std::string_view> ownBundleID, std::vector<KeptApp> const& keepRunning);
// 0 to 4 seconds, both ends included.
bool closeClickCounts(double secondsAgo);
bool countsAsOpenWindow(int layer, double alpha, double width, double height, std::optional<std::string_view> title);
// Off screen too, as long as it lies on a display where placed windows stand.
bool countsAsWindowElsewhere(ServerWindow const&, std::vector<ServerWindow::Bounds> const& displays);
// In the bottom-left corner of the main display, its top more than 50
// points below the display's top: where unplaced windows land.
bool isNeverPlaced(ServerWindow::Bounds const&, std::vector<ServerWindow::Bounds> const& displays);

}

}
