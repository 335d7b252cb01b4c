/*
 * Gives each island style its name and a sentence of explanation. Any value other than `wide` gets
 * the compact texts.
 */
#include "TavraKit/Moments/IslandStyle.hpp"

namespace tavras {

std::string_view title(IslandStyle style)
{
    return style == IslandStyle::wide ? "Wide" : "Compact";
}

std::string_view detail(IslandStyle style)
{
    return style == IslandStyle::wide ? "Shows the cover and music bars either side of the notch, over the menu bar items there."
                                      : "Stays inside the notch. Point at it to open.";
}

}
