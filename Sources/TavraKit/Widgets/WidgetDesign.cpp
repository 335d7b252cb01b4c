/*
 * Looks up a design's display title by its position in the enumeration, so the table must keep one
 * title for each value, in declaration order.
 */
#include "TavraKit/Widgets/WidgetDesign.hpp"

#include <array>

namespace tavras {

std::string_view title(WidgetDesign design)
{
    static constexpr std::array<std::string_view, 28> titles {
        "Hands", "Digits", "Minimal", "With Weather", "Scene Clock", "Today", "Month", "Week", "Clock Faces", "List",
        "Standard", "Big", "Moon", "Centred", "Rings", "Bars", "Big Number", "Chart", "Gauge", "Bar",
        "Accent Colour", "Lemon", "Rose", "Mint", "Sky", "Plain", "Artwork", "Compact",
    };
    return titles[static_cast<std::size_t>(design)];
}

}
