#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <optional>

namespace tavras {

// A desktop widget's own card look. Built in code the numbers are kept as
// given; only reading stored JSON clamps them to their ranges.
struct WidgetStyle {
    enum class Card { glass, solid, outline, none };
    enum class Font { look, system, rounded, serif, mono };
    enum class Appearance { automatic, light, dark };

    struct Range {
        double lower;
        double upper;
    };
    static constexpr Range radiusRange { 0, 28 };
    static constexpr Range opacityRange { 0.2, 1 };

    Card card = Card::glass;
    std::optional<RGBAColor> tint {};
    std::optional<RGBAColor> accent {};
    double cornerRadius = 20;
    double opacity = 1;
    Font font = Font::system;
    Appearance appearance = Appearance::automatic;

    // Glass, no colours, radius 20, opaque, system font, automatic appearance.
    static WidgetStyle standard() { return {}; }

    // Reduce Transparency turns glass and solid cards into opaque solid ones.
    WidgetStyle reducingTransparency(bool reduce) const;

    static WidgetStyle decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(WidgetStyle const&) const = default;
};

constexpr platform::EnumTable<WidgetStyle::Card, 4> storedTexts(WidgetStyle::Card)
{
    using enum WidgetStyle::Card;
    return { "Card", { { { glass, "glass" }, { solid, "solid" }, { outline, "outline" }, { none, "none" } } } };
}

constexpr platform::EnumTable<WidgetStyle::Font, 5> storedTexts(WidgetStyle::Font)
{
    using enum WidgetStyle::Font;
    return { "Font", { { { look, "look" }, { system, "system" }, { rounded, "rounded" }, { serif, "serif" }, { mono, "mono" } } } };
}

constexpr platform::EnumTable<WidgetStyle::Appearance, 3> storedTexts(WidgetStyle::Appearance)
{
    using enum WidgetStyle::Appearance;
    return { "Appearance", { { { automatic, "auto" }, { light, "light" }, { dark, "dark" } } } };
}

}
