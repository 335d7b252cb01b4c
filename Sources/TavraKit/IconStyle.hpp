#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// How the icons are restyled: a base look, a tint and four adjustments.
// `key` is the style's identity elsewhere (cached art is named by it), so
// its text is binding.
struct IconStyle {
    enum class Base { original, dark, monochrome, pixel, frost, neon, ink, blossom, glow, autumn };

    struct Range {
        double lower = 0;
        double upper = 0;
    };

    static constexpr RGBAColor defaultTint { 96, 128, 230, 255 };
    static constexpr double maxTransparency = 0.8;
    static constexpr Range saturationRange { 0, 2 };
    static constexpr Range brightnessRange { -0.5, 0.5 };
    static IconStyle const original;

    Base base = Base::original;
    RGBAColor tint = defaultTint;
    double tintStrength = 0;
    double transparency = 0;
    double saturation = 1;
    double brightness = 0;

    // Normalised: numbers bounded (a non-finite one takes its default) and the tint opaque.
    static IconStyle make(Base base = Base::original, RGBAColor tint = defaultTint, double tintStrength = 0, double transparency = 0, double saturation = 1, double brightness = 0);
    // The style an older stored theme word stands for.
    static std::optional<IconStyle> fromLegacyTheme(std::string_view word);

    std::string key() const;
    bool isOriginal() const;
    // Fixed looks are always drawn with the default adjustments.
    IconStyle drawn() const;

    static IconStyle decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(IconStyle const&) const = default;
};

inline constexpr IconStyle IconStyle::original {};

constexpr platform::EnumTable<IconStyle::Base, 10> storedTexts(IconStyle::Base)
{
    using enum IconStyle::Base;
    return { "Base",
        { {
            { original, "original" },
            { dark, "dark" },
            { monochrome, "monochrome" },
            { pixel, "pixel" },
            { frost, "frost" },
            { neon, "neon" },
            { ink, "ink" },
            { blossom, "blossom" },
            { glow, "glow" },
            { autumn, "autumn" },
        } } };
}

constexpr std::string_view title(IconStyle::Base base)
{
    switch (base) {
    case IconStyle::Base::original:
        return "Default";
    case IconStyle::Base::dark:
        return "Dark";
    case IconStyle::Base::monochrome:
        return "Mono";
    case IconStyle::Base::pixel:
        return "Pixel";
    case IconStyle::Base::frost:
        return "Frost";
    case IconStyle::Base::neon:
        return "Neon";
    case IconStyle::Base::ink:
        return "Ink";
    case IconStyle::Base::blossom:
        return "Blossom";
    case IconStyle::Base::glow:
        return "Glow";
    case IconStyle::Base::autumn:
        return "Autumn";
    }
    return {};
}

// Drawn art of the icons subsystem rather than a treatment of the icon's own art.
constexpr bool isFixedLook(IconStyle::Base base)
{
    return base >= IconStyle::Base::pixel;
}

constexpr bool isThemed(IconStyle::Base base)
{
    return base >= IconStyle::Base::frost;
}

}

template<>
struct std::hash<tavras::IconStyle> {
    std::size_t operator()(tavras::IconStyle const& style) const noexcept;
};
