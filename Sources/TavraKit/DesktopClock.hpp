#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"
#include "TavraKit/DockRect.hpp"
#include "TavraKit/RGBAColor.hpp"
#include "TavraKit/Widgets/WidgetSpot.hpp"

#include <optional>

namespace tavras {

// A look's large desktop clock; also the lettering of desktop widgets.
// The size is kept as given; a look's validation checks its range.
struct DesktopClock {
    enum class Style { rounded, serif, mono, pixel, thin, bold };
    enum class Position { center, top, bottom, topLeft, topRight, bottomLeft, bottomRight };

    struct Card {
        double width = 0;
        double height = 0;
    };

    Style style = Style::rounded;
    Position position = Position::center;
    RGBAColor color = RGBAColor::white;
    double size = 1;
    bool showsDate = true;
    // Nothing: the person's locale decides.
    std::optional<bool> uses24Hour;
    bool showsWeather = false;

    static DesktopClock decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(DesktopClock const&) const = default;
};

constexpr platform::EnumTable<DesktopClock::Style, 6> storedTexts(DesktopClock::Style)
{
    using enum DesktopClock::Style;
    return { "Style", { { { rounded, "rounded" }, { serif, "serif" }, { mono, "mono" }, { pixel, "pixel" }, { thin, "thin" }, { bold, "bold" } } } };
}

constexpr platform::EnumTable<DesktopClock::Position, 7> storedTexts(DesktopClock::Position)
{
    using enum DesktopClock::Position;
    return { "Position",
        { {
            { center, "center" },
            { top, "top" },
            { bottom, "bottom" },
            { topLeft, "topLeft" },
            { topRight, "topRight" },
            { bottomLeft, "bottomLeft" },
            { bottomRight, "bottomRight" },
        } } };
}

// Where a clock card lands on a display: `area` (the part the clock may use)
// and `display` in screen coordinates, the margin kept from the area's edges.
WidgetSpot spot(DesktopClock::Position position, DesktopClock::Card card, DockRect area, DockRect display, double margin);

}
