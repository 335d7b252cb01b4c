/*
 * Places the clock card on a display and converts the clock's settings to and from JSON. Placement
 * works in screen coordinates with y upwards, then turns the card's top-left corner into fractions
 * of the display measured from its top-left.
 */
#include "TavraKit/DesktopClock.hpp"

#include "Platform/Json.hpp"

namespace tavras {

namespace {

double unitClamped(double value)
{
    if (value <= 0)
        return 0;
    return value > 1 ? 1 : value;
}

}

WidgetSpot spot(DesktopClock::Position position, DesktopClock::Card card, DockRect area, DockRect display, double margin)
{
    using enum DesktopClock::Position;
    // For topRight with a 300 × 120 card, margin 20, a 1440 × 900 display at the origin and an
    // area 875 high from y 0, cardLeft is 1120 and cardTop 855. The spot is then x 1120 / 1440 ≈
    // 0.778 and y 45 / 900 = 0.05.
    double cardLeft = 0;
    switch (position) {
    case center:
    case top:
    case bottom:
        cardLeft = area.minX + (area.width - card.width) * 0.5;
        break;
    case topLeft:
    case bottomLeft:
        cardLeft = area.minX + margin;
        break;
    case topRight:
    case bottomRight:
        cardLeft = area.minX + area.width - margin - card.width;
        break;
    }
    double cardTop = 0;
    switch (position) {
    case top:
    case topLeft:
    case topRight:
        cardTop = area.minY + area.height - margin;
        break;
    case bottom:
    case bottomLeft:
    case bottomRight:
        cardTop = area.minY + margin + card.height;
        break;
    case center:
        // The card's top sits half its height above the middle of the area; the margin plays no
        // part here.
        cardTop = area.minY + (area.height + card.height) * 0.5;
        break;
    }
    double x = cardLeft - display.minX;
    double y = display.maxY() - cardTop;
    // A degenerate display keeps the point difference, which the clamp then bounds.
    if (display.width > 1)
        x /= display.width;
    if (display.height > 1)
        y /= display.height;
    // The area may reach past the display, so the fractions are held to 0 to 1.
    return WidgetSpot::make(std::nullopt, unitClamped(x), unitClamped(y));
}

DesktopClock DesktopClock::decode(platform::Decoder const& d)
{
    d.requireObject();
    DesktopClock clock;
    // These fallbacks repeat the member defaults, so an empty object decodes to DesktopClock {}.
    // Change both together.
    clock.style = d.optional<Style>("style").value_or(Style::rounded);
    clock.position = d.optional<Position>("position").value_or(Position::center);
    clock.color = d.optional<RGBAColor>("color").value_or(RGBAColor::white);
    clock.size = d.optional<double>("size").value_or(1);
    clock.showsDate = d.optional<bool>("showsDate").value_or(true);
    clock.uses24Hour = d.optional<bool>("uses24Hour");
    clock.showsWeather = d.optional<bool>("showsWeather").value_or(false);
    return clock;
}

void DesktopClock::encode(platform::Encoder& e) const
{
    e.set("style", style);
    e.set("position", position);
    e.set("color", color);
    e.set("size", size);
    e.set("showsDate", showsDate);
    e.setIfPresent("uses24Hour", uses24Hour);
    e.set("showsWeather", showsWeather);
}

}
