/*
 * Looks up the display name of a moment kind by its position in the enum.
 */
#include "TavraKit/Moments/MomentKind.hpp"

#include <array>

namespace tavras {

std::string_view title(MomentKind kind)
{
    // The order must match `MomentKind`: `battery` is 3 and takes the fourth title.
    static constexpr std::array<std::string_view, 8> titles {
        "Focus timer",
        "Countdowns",
        "Downloads finished",
        "Battery and charging",
        "Now playing",
        "Files dropped",
        "Disk almost full",
        "Menu bar full",
    };
    return titles[static_cast<std::size_t>(kind)];
}

}
