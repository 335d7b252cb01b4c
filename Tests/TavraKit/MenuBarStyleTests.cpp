/*
 * Checks a menu bar tint style: reading it from JSON, choosing between solid, gradient and fade,
 * and writing it back. Limits are applied on reading, so a style built in code can hold values
 * that a decoded one cannot. The mode is not stored but follows from which colours are set.
 */
#include "TavraKit/MenuBarStyle.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Direction = MenuBarStyle::GradientDirection;
using TintMode = DockDecoration::TintMode;

namespace {

RGBAColor const red { 255, 0, 0, 255 };
RGBAColor const blue { 0, 0, 255, 255 };

MenuBarStyle read(std::string_view json)
{
    return platform::decodeJson<MenuBarStyle>(json);
}

}

TEST(MenuBarStyle, ReadsLenientlyAndClamps)
{
    auto const solid = read(R"({"color":"#FF0000"})");
    // Only the colour is required; all else falls back to the defaults of the struct.
    EXPECT_EQ(solid, (MenuBarStyle { .color = red }));
    EXPECT_EQ(solid.tintMode(), TintMode::solid);
    EXPECT_EQ(solid.gradientStops(), std::nullopt);

    struct Case {
        char const* json;
        MenuBarStyle style;
    };
    // A single fade colour is dropped, as a fade needs two, and a list of five is cut to the first
    // four. Seconds are held to 10 to 120, so 3 becomes 10. An unknown direction name gives the
    // default and leaves color2 in place, and a null color2 counts as missing.
    for (auto const& c : std::vector<Case> {
             { R"({"color":"#FF0000","fadeColors":["#0000FF"]})", { .color = red } },
             { R"({"color":"#FF0000","fadeColors":["#010101","#020202","#030303","#040404","#050505"]})",
                 { .color = red, .fadeColors = { { 1, 1, 1, 255 }, { 2, 2, 2, 255 }, { 3, 3, 3, 255 }, { 4, 4, 4, 255 } } } },
             { R"({"color":"#FF0000","fadeSeconds":3})", { .color = red, .fadeSeconds = 10 } },
             { R"({"color":"#FF0000","fadeSeconds":1000})", { .color = red, .fadeSeconds = 120 } },
             { R"({"color":"#FF0000","tintDirection":"diagonal","color2":"#0000FF"})", { .color = red, .color2 = blue } },
             { R"({"color":"#FF0000","tintDirection":"topDown","color2":null})", { .color = red, .tintDirection = Direction::topDown } },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(read(c.json), c.style);
    }

    // Leniency ends at a missing or null colour, one unreadable fade colour, or a direction that
    // is not a string.
    for (auto const* json : { R"({})", R"({"color":null})", R"({"color":"#FF0000","fadeColors":["#FF0000","x"]})", R"({"color":"#FF0000","tintDirection":2})" }) {
        SCOPED_TRACE(json);
        EXPECT_THROW(read(json), platform::DecodingError);
    }
    // The fallback for unknown directions belongs to the style; decoded alone, the same name
    // throws.
    EXPECT_THROW(platform::decodeJson<Direction>("\"diagonal\""), platform::DecodingError);
}

TEST(MenuBarStyle, GradientStopsAndModes)
{
    using Stop = MenuBarStyle::GradientStop;
    // For centre the second colour sits at both ends and the main colour at 0.5.
    MenuBarStyle centre { .color = red, .color2 = blue, .tintDirection = Direction::centre };
    EXPECT_EQ(centre.gradientStops(), (std::vector<Stop> { { blue, 0 }, { red, 0.5 }, { blue, 1 } }));
    EXPECT_EQ(centre.tintMode(), TintMode::gradient);
    MenuBarStyle topDown { .color = red, .color2 = blue, .tintDirection = Direction::topDown };
    EXPECT_EQ(topDown.gradientStops(), (std::vector<Stop> { { red, 0 }, { blue, 1 } }));
    // Fade colours win over color2, and then there are no gradient stops.
    MenuBarStyle fading { .color = red, .color2 = blue, .fadeColors = { red, blue } };
    EXPECT_EQ(fading.tintMode(), TintMode::fade);
    EXPECT_EQ(fading.gradientStops(), std::nullopt);

    EXPECT_EQ(axis(Direction::rightToLeft), (MenuBarStyle::Axis { 1, 0.5, 0, 0.5 }));
    // Centre can share this axis because its stops are symmetric.
    EXPECT_EQ(axis(Direction::centre), axis(Direction::leftToRight));
    EXPECT_EQ(axis(Direction::topDown), (MenuBarStyle::Axis { 0.5, 1, 0.5, 0 }));
}

TEST(MenuBarStyle, WritesAsBuilt)
{
    // 1000 is beyond the reading limit on purpose: it is written unchanged and becomes 120 when
    // read back.
    MenuBarStyle const style { .color = red, .color2 = blue, .tintDirection = Direction::centre, .fadeColors = {}, .fadeSeconds = 1000 };
    auto const text = platform::encodeJson(style);
    EXPECT_EQ(text, R"({"color":"#FF0000","color2":"#0000FF","tintDirection":"centre","fadeColors":[],"fadeSeconds":1000})");
    EXPECT_EQ(read(text).fadeSeconds, 120);
    // An unset color2 is left out rather than written as null, while the other defaults are
    // written.
    EXPECT_EQ(platform::encodeJson(MenuBarStyle { .color = red }), R"({"color":"#FF0000","tintDirection":"leftToRight","fadeColors":[],"fadeSeconds":30})");
}
