/*
 * Reads and writes a widget's card style and adapts it to reduced transparency. Reading falls back
 * key by key to the defaults, while writing puts out all but the absent colours.
 */
#include "TavraKit/Widgets/WidgetStyle.hpp"

#include "Platform/Json.hpp"

#include <algorithm>

namespace tavras {

WidgetStyle WidgetStyle::reducingTransparency(bool reduce) const
{
    // Outline cards and widgets without a card pass through unchanged, opacity included.
    if (!reduce || (card != Card::glass && card != Card::solid))
        return *this;
    // Only the copy changes, so the chosen glass and opacity are still there once the setting is
    // off.
    auto style = *this;
    style.card = Card::solid;
    style.opacity = 1;
    return style;
}

// One bad key never costs the rest of the style.
WidgetStyle WidgetStyle::decode(platform::Decoder const& d)
{
    d.requireObject();
    WidgetStyle style;
    style.card = d.tolerant<Card>("card").value_or(Card::glass);
    style.tint = d.tolerant<RGBAColor>("tint");
    style.accent = d.tolerant<RGBAColor>("accent");
    // A missing radius gives 20; a stored 40 becomes 28 and a stored opacity of 0 becomes 0.2.
    style.cornerRadius = std::clamp(d.tolerant<double>("cornerRadius").value_or(20), radiusRange.lower, radiusRange.upper);
    style.opacity = std::clamp(d.tolerant<double>("opacity").value_or(1), opacityRange.lower, opacityRange.upper);
    style.font = d.tolerant<Font>("font").value_or(Font::system);
    style.appearance = d.tolerant<Appearance>("appearance").value_or(Appearance::automatic);
    return style;
}

void WidgetStyle::encode(platform::Encoder& e) const
{
    e.set("card", card);
    e.setIfPresent("tint", tint);
    e.setIfPresent("accent", accent);
    e.set("cornerRadius", cornerRadius);
    e.set("opacity", opacity);
    e.set("font", font);
    e.set("appearance", appearance);
}

}
