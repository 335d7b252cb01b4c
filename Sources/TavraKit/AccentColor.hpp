/*
 * Pairs each accent colour with its stored text in a table built at compile time.
 */
#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// The Mac's accent colours.
enum class AccentColor { multicolor, blue, purple, pink, red, orange, yellow, green, graphite };

// The unnamed parameter only selects the overload by its type. A new colour needs a row here and a
// higher count.
constexpr platform::EnumTable<AccentColor, 9> storedTexts(AccentColor)
{
    using enum AccentColor;
    return { "AccentColor",
        { {
            { multicolor, "multicolor" },
            { blue, "blue" },
            { purple, "purple" },
            { pink, "pink" },
            { red, "red" },
            { orange, "orange" },
            { yellow, "yellow" },
            { green, "green" },
            { graphite, "graphite" },
        } } };
}

}
