/*
 * Holds the ready-made styles and finds the one equal to a given style.
 */
#include "TavraKit/Widgets/WidgetStylePreset.hpp"

namespace tavras {

std::vector<WidgetStylePreset> const& WidgetStylePreset::all()
{
    using Card = WidgetStyle::Card;
    using Appearance = WidgetStyle::Appearance;
    // Fields not named here keep their defaults, so "dark" and "clear" are glass cards.
    static std::vector<WidgetStylePreset> const presets {
        { "solid", "Solid", { .card = Card::solid } },
        { "dark", "Dark", { .appearance = Appearance::dark } },
        { "clear", "Clear", { .opacity = 0.3, .appearance = Appearance::dark } },
    };
    return presets;
}

std::optional<WidgetStylePreset> WidgetStylePreset::matching(WidgetStyle const& style)
{
    // Each field must agree: a radius of 21 matches no preset, nor does the standard style.
    for (auto const& preset : all()) {
        if (preset.style == style)
            return preset;
    }
    return std::nullopt;
}

}
