#pragma once

#include "TavraKit/Widgets/WidgetSpot.hpp"

#include <optional>
#include <string>
#include <vector>

// Which spot a dropped or laid-out desktop widget keeps.
namespace tavras::WidgetSettle {

WidgetSpot landed(std::optional<std::string> display, double x, double y, bool free);
// Nothing: the widget stays where it is (placed freely, or on a display
// that is not connected now).
std::optional<WidgetSpot> settling(std::optional<WidgetSpot> const& current, WidgetSpot const& laid, std::vector<std::string> const& connected);
bool isOnMain(WidgetSpot const& spot, std::optional<std::string> const& main);

}
