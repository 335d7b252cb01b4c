/*
 * Lists the face variants and pairs each with a fixed text. The order of the enumerators also
 * indexes the title table in WidgetDesign.cpp, so adding, removing or moving one shifts the titles
 * unless that table changes with it.
 */
#pragma once

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// The visual variant of a widget's face, shared by all kinds; each kind
// offers some of them (`designs(WidgetKind)`).
enum class WidgetDesign {
    analog,
    digital,
    minimal,
    withWeather,
    sceneClock,
    today,
    month,
    week,
    faces,
    list,
    current,
    large,
    disc,
    centered,
    rings,
    bars,
    number,
    chart,
    gauge,
    bar,
    paper,
    // Former paper colours of notes, read as `paper` with an accent.
    lemon,
    rose,
    mint,
    sky,
    plain,
    artwork,
    compact,
};

// The texts follow the enumerator names and not the titles on screen: disc is titled "Moon" and
// current "Standard". A title can therefore change without touching this table. The count of 28
// must match the number of rows.
constexpr platform::EnumTable<WidgetDesign, 28> storedTexts(WidgetDesign)
{
    using enum WidgetDesign;
    return { "WidgetDesign",
        { {
            { analog, "analog" },
            { digital, "digital" },
            { minimal, "minimal" },
            { withWeather, "withWeather" },
            { sceneClock, "sceneClock" },
            { today, "today" },
            { month, "month" },
            { week, "week" },
            { faces, "faces" },
            { list, "list" },
            { current, "current" },
            { large, "large" },
            { disc, "disc" },
            { centered, "centered" },
            { rings, "rings" },
            { bars, "bars" },
            { number, "number" },
            { chart, "chart" },
            { gauge, "gauge" },
            { bar, "bar" },
            { paper, "paper" },
            { lemon, "lemon" },
            { rose, "rose" },
            { mint, "mint" },
            { sky, "sky" },
            { plain, "plain" },
            { artwork, "artwork" },
            { compact, "compact" },
        } } };
}

std::string_view title(WidgetDesign design);

}
