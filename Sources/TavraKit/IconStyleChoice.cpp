/*
 * Gives each pickable style its display title and, through preset, the concrete IconStyle behind
 * it. The plain looks differ from the default only in their base, while four presets also set a
 * tint or adjustments. The custom choice has a title but no preset, so callers must handle an
 * empty result.
 */
#include "TavraKit/IconStyleChoice.hpp"

namespace tavras {

std::string_view title(IconStyleChoice choice)
{
    switch (choice) {
    case IconStyleChoice::original:
        return "Default";
    case IconStyleChoice::pixel:
        return "Pixel";
    case IconStyleChoice::frost:
        return "Frost";
    case IconStyleChoice::neon:
        return "Neon";
    case IconStyleChoice::ink:
        return "Ink";
    case IconStyleChoice::blossom:
        return "Blossom";
    case IconStyleChoice::glow:
        return "Glow";
    case IconStyleChoice::autumn:
        return "Autumn";
    case IconStyleChoice::dark:
        return "Dark";
    case IconStyleChoice::mono:
        return "Mono";
    case IconStyleChoice::glass:
        return "Glass";
    case IconStyleChoice::pastel:
        return "Pastel";
    case IconStyleChoice::midnight:
        return "Midnight";
    case IconStyleChoice::vivid:
        return "Vivid";
    case IconStyleChoice::custom:
        return "Custom";
    }
    return {};
}

std::optional<IconStyle> preset(IconStyleChoice choice)
{
    using Base = IconStyle::Base;
    // The other fields keep their defaults, so the original choice equals IconStyle::original.
    auto const plain = [](Base base) { return IconStyle { .base = base }; };
    switch (choice) {
    case IconStyleChoice::original:
        return plain(Base::original);
    case IconStyleChoice::pixel:
        return plain(Base::pixel);
    case IconStyleChoice::frost:
        return plain(Base::frost);
    case IconStyleChoice::neon:
        return plain(Base::neon);
    case IconStyleChoice::ink:
        return plain(Base::ink);
    case IconStyleChoice::blossom:
        return plain(Base::blossom);
    case IconStyleChoice::glow:
        return plain(Base::glow);
    case IconStyleChoice::autumn:
        return plain(Base::autumn);
    case IconStyleChoice::dark:
        return plain(Base::dark);
    case IconStyleChoice::mono:
        return plain(Base::monochrome);
    case IconStyleChoice::glass:
        // Values go in field order: base, tint, tint strength, transparency, saturation,
        // brightness. This bypasses make, so they must already be within its bounds and the tint
        // opaque.
        return IconStyle { Base::original, { 255, 255, 255, 255 }, 0.6, 0.4, 1, 0.05 };
    case IconStyleChoice::pastel:
        return IconStyle { Base::original, { 255, 196, 220, 255 }, 0.35, 0, 0.6, 0.12 };
    case IconStyleChoice::midnight:
        return IconStyle { Base::dark, { 70, 90, 200, 255 }, 0.45, 0, 0.8, 0 };
    case IconStyleChoice::vivid:
        // Saturation of 1.8 stays below the upper bound of 2; with zero strength the tint is left
        // out of the key.
        return IconStyle { Base::original, IconStyle::defaultTint, 0, 0, 1.8, 0.05 };
    case IconStyleChoice::custom:
        return std::nullopt;
    }
    // Reached only by a value outside the enumerators, since every named case returns.
    return std::nullopt;
}

}
