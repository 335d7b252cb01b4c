/*
 * Checks how a glass look is built from resolved Dock settings and which outline strokes it then
 * draws. Look::of turns roundness and thickness into a corner radius and copies the glass, the
 * outline width and the colour. strokes takes that width and colour and answers separately for
 * dark and light appearance.
 */
#include "TavraKit/TavrasDockGlassLook.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;
using Look = TavrasDockGlassLook;
using Strokes = std::vector<Look::Stroke>;

TEST(TavrasDockGlassLook, BuiltFromTheResolvedSettings)
{
    struct Case {
        char const* name;
        // A share of the roundest possible corner, which is half the thickness: 1.0 at 60 gives
        // 30. Values outside 0 to 1 are clamped first, so 3.0 also gives 30. With no roundness
        // set, a thickness of 60 gives 20.
        std::optional<double> roundness;
        double thickness;
        double cornerRadius;
    };
    Case const cases[] = {
        { "the macOS Dock's roundness", std::nullopt, 60, 20 },
        { "fully round", 1.0, 60, 30 },
        { "square", 0.0, 60, 0 },
        { "above 1 is clamped", 3.0, 60, 30 },
        { "below 0 is clamped", -1.0, 60, 0 },
        { "a half rounds away from zero", 0.5, 61, 15 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TavrasDockSettings::Resolved settings;
        settings.roundness = c.roundness;
        settings.glass = TavrasDockSettings::Glass::frosted;
        settings.outlineWidth = 2.5;
        settings.outlineColor = RGBAColor { 1, 2, 3, 4 };
        EXPECT_EQ(Look::of(settings, c.thickness), (Look { TavrasDockSettings::Glass::frosted, c.cornerRadius, 2.5, RGBAColor { 1, 2, 3, 4 }, true }));
    }
}

TEST(TavrasDockGlassLook, Strokes)
{
    RGBAColor const red { 255, 0, 0, 255 };
    RGBAColor const faint { 0, 0, 255, 40 };
    struct Case {
        char const* name;
        double width;
        std::optional<RGBAColor> color;
        Strokes dark;
        Strokes light;
    };
    // Up to a width of 1 the outline is a hairline. Without a colour it splits into two strokes of
    // half the width, a dark one at offset 0 and a light one right inside it: width 0.5 gives 0.25
    // at 0 and 0.25 at 0.25. With a colour it is one stroke whose alpha is held to 90, so 255
    // drops to 90 while 40 stays. At 1.5 and above there is one stroke and a given colour is used
    // unchanged.
    Case const cases[] = {
        { "no width", 0, red, {}, {} },
        { "negative width", -1, std::nullopt, {}, {} },
        { "not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt, {}, {} },
        { "hairline of the glass's own lines", 1.0, std::nullopt,
            { { 0, 0.5, { 0, 0, 0, 64 } }, { 0.5, 0.5, { 255, 255, 255, 38 } } },
            { { 0, 0.5, { 0, 0, 0, 20 } }, { 0.5, 0.5, { 255, 255, 255, 64 } } } },
        { "thin hairline", 0.5, std::nullopt,
            { { 0, 0.25, { 0, 0, 0, 64 } }, { 0.25, 0.25, { 255, 255, 255, 38 } } },
            { { 0, 0.25, { 0, 0, 0, 20 } }, { 0.25, 0.25, { 255, 255, 255, 64 } } } },
        { "hairline in an opaque colour is subtle", 1.0, red, { { 0, 1.0, { 255, 0, 0, 90 } } }, { { 0, 1.0, { 255, 0, 0, 90 } } } },
        { "hairline in a faint colour keeps it", 0.5, faint, { { 0, 0.5, faint } }, { { 0, 0.5, faint } } },
        { "wide line of the glass", 1.5, std::nullopt, { { 0, 1.5, { 255, 255, 255, 115 } } }, { { 0, 1.5, { 0, 0, 0, 89 } } } },
        { "wide line in a colour as it is", 2, red, { { 0, 2, red } }, { { 0, 2, red } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Look const look { TavrasDockSettings::Glass::standard, 10, c.width, c.color };
        // The look is built without naming this member, so its default must be true, the same
        // value that Look::of gives.
        EXPECT_TRUE(look.followsAppearance);
        EXPECT_EQ(look.strokes(true), c.dark);
        EXPECT_EQ(look.strokes(false), c.light);
    }
}
