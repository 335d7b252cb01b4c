/*
 * Reads and writes widget styles as JSON, adapts them for reduced transparency, and matches them
 * against the presets. Reading judges each key by itself: an unusable value falls back to the
 * standard for that key and leaves its neighbours alone, while a root that is not an object fails
 * as a whole. The expected styles name just the fields that matter, and the rest stand at their
 * standard values.
 */
#include "TavraKit/Widgets/WidgetStyle.hpp"
#include "TavraKit/Widgets/WidgetStylePreset.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Card = WidgetStyle::Card;
using Font = WidgetStyle::Font;
using Appearance = WidgetStyle::Appearance;

TEST(WidgetStyle, ReadsEachKeyOnItsOwn)
{
    struct Case {
        char const* name;
        char const* json;
        WidgetStyle expected;
    };
    // Six hex digits mean full alpha. With eight, the last pair is the alpha, so "#00000080" reads
    // as 128.
    RGBAColor const red { 255, 0, 0, 255 };
    // Numbers out of range are clamped, not replaced by the standard: radius 40 becomes 28 and
    // opacity 0 becomes 0.2. A value of the wrong type, such as the text "0.5", falls back
    // instead, and null counts as a missing key.
    for (auto const& c : std::vector<Case> {
             { "empty object is the standard style", "{}", WidgetStyle::standard() },
             { "every key", R"({"card":"outline","tint":"#FF0000","accent":"#00000080","cornerRadius":8,"opacity":0.5,"font":"mono","appearance":"dark"})",
                 { Card::outline, red, RGBAColor { 0, 0, 0, 128 }, 8, 0.5, Font::mono, Appearance::dark } },
             { "radius above the range", R"({"cornerRadius":40})", { .cornerRadius = 28 } },
             { "radius below the range", R"({"cornerRadius":-3})", { .cornerRadius = 0 } },
             { "opacity below the range", R"({"opacity":0})", { .opacity = 0.2 } },
             { "opacity above the range", R"({"opacity":5})", { .opacity = 1 } },
             { "unknown texts fall back, the rest is read", R"({"card":"paper","font":"comic","appearance":"sepia","cornerRadius":12,"tint":"#FF0000"})",
                 { .tint = red, .cornerRadius = 12 } },
             { "colour that is no colour", R"({"tint":"reddish","accent":7,"card":"solid"})", { .card = Card::solid } },
             { "number as a text", R"({"opacity":"0.5","font":"serif"})", { .font = Font::serif } },
             { "nulls", R"({"card":null,"tint":null,"opacity":null})", WidgetStyle::standard() },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::decodeJson<WidgetStyle>(c.json), c.expected);
    }
    test::expectDecodingFailure<WidgetStyle>("[]");
    test::expectDecodingFailure<WidgetStyle>("\"glass\"");
}

TEST(WidgetStyle, WritesColoursOnlyWhenPresent)
{
    // Five keys are written even when they hold standard values; tint and accent are left out
    // while absent.
    EXPECT_EQ(platform::encodeJson(WidgetStyle::standard()), R"({"card":"glass","cornerRadius":20,"opacity":1,"font":"system","appearance":"auto"})");
    // The values follow the field order. Alpha 255 is written with six digits and alpha 7 with
    // eight, so both forms are covered. Each number lies within the reading range, as clamping
    // would otherwise break the round trip below.
    WidgetStyle const coloured { Card::none, RGBAColor { 1, 2, 3, 255 }, RGBAColor { 4, 5, 6, 7 }, 0, 0.25, Font::look, Appearance::light };
    EXPECT_EQ(platform::encodeJson(coloured),
        R"({"card":"none","tint":"#010203","accent":"#04050607","cornerRadius":0,"opacity":0.25,"font":"look","appearance":"light"})");
    EXPECT_EQ(platform::decodeJson<WidgetStyle>(platform::encodeJson(coloured)), coloured);
    // Code may build out-of-range values; only reading clamps them.
    EXPECT_EQ(WidgetStyle { .cornerRadius = 40 }.cornerRadius, 40);
}

TEST(WidgetStyle, ReducingTransparency)
{
    // Takes the clear preset by position: glass at opacity 0.3 with a dark appearance. Reordering
    // the presets would change what the first two cases test.
    auto const clear = WidgetStylePreset::all()[2].style;
    struct Case {
        char const* name;
        WidgetStyle style;
        bool reduce;
        WidgetStyle expected;
    };
    // Glass and solid cards end fully opaque: solid at 0.4 goes to the standard opacity of 1.
    // Outline and no card keep their 0.5 even when reducing is on.
    for (auto const& c : std::vector<Case> {
             { "off", clear, false, clear },
             { "glass becomes opaque solid, appearance kept", clear, true, { .card = Card::solid, .opacity = 1, .appearance = Appearance::dark } },
             { "solid becomes opaque", { .card = Card::solid, .opacity = 0.4 }, true, { .card = Card::solid } },
             { "outline unchanged", { .card = Card::outline, .opacity = 0.5 }, true, { .card = Card::outline, .opacity = 0.5 } },
             { "no card unchanged", { .card = Card::none, .opacity = 0.5 }, true, { .card = Card::none, .opacity = 0.5 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.style.reducingTransparency(c.reduce), c.expected);
    }
}

TEST(WidgetStylePreset, ThreePresetsAndMatching)
{
    auto const& all = WidgetStylePreset::all();
    // The indexing below needs all three presets to exist.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], (WidgetStylePreset { "solid", "Solid", { .card = Card::solid } }));
    EXPECT_EQ(all[1], (WidgetStylePreset { "dark", "Dark", { .appearance = Appearance::dark } }));
    EXPECT_EQ(all[2], (WidgetStylePreset { "clear", "Clear", { .opacity = 0.3, .appearance = Appearance::dark } }));
    // Holds just as long as no two presets share a style, since matching() could then return the
    // wrong one.
    for (auto const& preset : all)
        EXPECT_EQ(WidgetStylePreset::matching(preset.style), preset);
    // Matching is exact over the whole style: opacity 0.31 is not 0.3, and a tint added to the
    // dark look matches nothing. The standard style is no preset either.
    EXPECT_EQ(WidgetStylePreset::matching(WidgetStyle::standard()), std::nullopt);
    EXPECT_EQ(WidgetStylePreset::matching({ .opacity = 0.31, .appearance = Appearance::dark }), std::nullopt);
    EXPECT_EQ(WidgetStylePreset::matching({ .tint = RGBAColor::white, .appearance = Appearance::dark }), std::nullopt);
}
