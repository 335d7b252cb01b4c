#pragma once

#include "Platform/EnumTable.hpp"
#include "TavraKit/IconStyle.hpp"

#include <optional>
#include <string_view>

namespace tavras {

// The named icon styles the person picks from; `custom` is their own.
enum class IconStyleChoice { original, pixel, frost, neon, ink, blossom, glow, autumn, dark, mono, glass, pastel, midnight, vivid, custom };

constexpr platform::EnumTable<IconStyleChoice, 15> storedTexts(IconStyleChoice)
{
    using enum IconStyleChoice;
    return { "IconStyleChoice",
        { {
            { original, "original" },
            { pixel, "pixel" },
            { frost, "frost" },
            { neon, "neon" },
            { ink, "ink" },
            { blossom, "blossom" },
            { glow, "glow" },
            { autumn, "autumn" },
            { dark, "dark" },
            { mono, "mono" },
            { glass, "glass" },
            { pastel, "pastel" },
            { midnight, "midnight" },
            { vivid, "vivid" },
            { custom, "custom" },
        } } };
}

std::string_view title(IconStyleChoice choice);
// The fixed style of a preset; nothing for `custom`.
std::optional<IconStyle> preset(IconStyleChoice choice);

}
