/*
 * Works out how a tint is drawn and stores it. Fading takes precedence over a second colour, which
 * takes precedence over a solid tint, and both tintMode and gradientStops follow that order.
 * Decoding ends in clamped, while encoding writes the fields as they stand, so a fade out of
 * bounds is corrected only when read back.
 */
#include "TavraKit/MenuBarStyle.hpp"

#include "Platform/Json.hpp"

namespace tavras {

using GradientDirection = MenuBarStyle::GradientDirection;

MenuBarStyle::Axis axis(GradientDirection direction)
{
    switch (direction) {
    case GradientDirection::leftToRight:
    // A centred gradient shares this axis and gets its symmetry from its stops.
    case GradientDirection::centre: return { 0, 0.5, 1, 0.5 };
    case GradientDirection::rightToLeft: return { 1, 0.5, 0, 0.5 };
    // Starts at y 1, the top edge, because y runs upwards.
    case GradientDirection::topDown: return { 0.5, 1, 0.5, 0 };
    }
    return {};
}

MenuBarStyle MenuBarStyle::clamped() const
{
    auto result = *this;
    result.fadeColors = clampedFadeColors(std::move(result.fadeColors));
    result.fadeSeconds = clampedFadeSeconds(fadeSeconds);
    return result;
}

DockDecoration::TintMode MenuBarStyle::tintMode() const
{
    // Two fade colours are enough; with one, color2 decides.
    if (fades())
        return DockDecoration::TintMode::fade;
    return color2 ? DockDecoration::TintMode::gradient : DockDecoration::TintMode::solid;
}

std::optional<std::vector<MenuBarStyle::GradientStop>> MenuBarStyle::gradientStops() const
{
    if (!color2 || fades())
        return std::nullopt;
    // The direction comes from the axis alone; a centred gradient mirrors around the middle.
    if (tintDirection == GradientDirection::centre)
        return std::vector<GradientStop> { { *color2, 0 }, { color, 0.5 }, { *color2, 1 } };
    // The first colour always sits at 0; rightToLeft swaps the axis ends, and swapping the stops
    // too would cancel that out.
    return std::vector<GradientStop> { { color, 0 }, { *color2, 1 } };
}

MenuBarStyle MenuBarStyle::decode(platform::Decoder const& d)
{
    MenuBarStyle result { d.required<RGBAColor>("color") };
    result.fadeColors = d.optional<std::vector<RGBAColor>>("fadeColors").value_or(std::vector<RGBAColor> {});
    result.fadeSeconds = d.optional<double>("fadeSeconds").value_or(DockDecoration::defaultFadeSeconds);
    result.color2 = d.optional<RGBAColor>("color2");
    // Unknown text falls back to leftToRight, the same direction as when the key is absent.
    if (auto direction = d.optional<std::string>("tintDirection"))
        result.tintDirection = platform::fromRawValue<GradientDirection>(*direction).value_or(GradientDirection::leftToRight);
    return result.clamped();
}

void MenuBarStyle::encode(platform::Encoder& e) const
{
    e.set("color", color);
    e.setIfPresent("color2", color2);
    e.set("tintDirection", tintDirection);
    e.set("fadeColors", fadeColors);
    e.set("fadeSeconds", fadeSeconds);
}

}
