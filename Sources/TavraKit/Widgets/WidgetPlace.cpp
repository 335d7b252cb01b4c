/*
 * Words a widget's place for people; while the main display is unknown, a named display counts as
 * another one.
 */
#include "TavraKit/Widgets/WidgetPlace.hpp"

namespace tavras {

std::string WidgetPlace::description(std::optional<std::string> const& mainDisplay) const
{
    if (isDock())
        return "In the Dock";
    if (!spot || !spot->display || spot->display == mainDisplay)
        return "On the desktop";
    return "On another display";
}

}
