/*
 * Makes the spot for a dropped widget and decides whether a laid-out position replaces the current
 * one.
 */
#include "TavraKit/Widgets/WidgetSettle.hpp"

#include <algorithm>

namespace tavras::WidgetSettle {

WidgetSpot landed(std::optional<std::string> display, double x, double y, bool free)
{
    return WidgetSpot::make(std::move(display), x, y, free);
}

std::optional<WidgetSpot> settling(std::optional<WidgetSpot> const& current, WidgetSpot const& laid, std::vector<std::string> const& connected)
{
    if (!current)
        return laid;
    if (current->free == true)
        return std::nullopt;
    // A spot without a display follows the main display, so only the laid position is taken and
    // its display is dropped.
    if (!current->display)
        return WidgetSpot::make(std::nullopt, laid.x, laid.y);
    if (std::find(connected.begin(), connected.end(), *current->display) != connected.end())
        return laid;
    return std::nullopt;
}

bool isOnMain(WidgetSpot const& spot, std::optional<std::string> const& main)
{
    if (!spot.display)
        return true;
    // With no main display known, a named display is not taken for it.
    return main && *spot.display == *main;
}

}
