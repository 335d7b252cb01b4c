/*
 * Checks the arithmetic behind cropping, turning and trimming. Crops are held as fractions of the
 * picture and become whole pixels only when MorphEdit is given a size, while CropGeometry works on
 * the fractions alone and needs the picture's ratio to apply an aspect. TrimRange does the same
 * job for time, holding a start and end inside a fixed duration. The tables aim at the limits:
 * rounding, edges, minimum sizes, and input that is infinite or not a number.
 */
#include "TavraKit/Morph/CropAspect.hpp"
#include "TavraKit/Morph/CropGeometry.hpp"
#include "TavraKit/Morph/MorphEdit.hpp"
#include "TavraKit/Morph/TrimRange.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;

namespace {

// Sums such as 0.2 + 0.4 are not exact in binary, so the sides are compared within a tolerance
// instead of with ==.
void expectNear(UnitRect actual, UnitRect expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.width, expected.width, 1e-12);
    EXPECT_NEAR(actual.height, expected.height, 1e-12);
}

// The defaults describe an edit that changes nothing, so each table row names just the part it
// tests.
MorphEdit edit(UnitRect crop = UnitRect::whole, std::optional<double> aspect = std::nullopt, int turns = 0, bool mirrored = false,
    std::optional<int> longestSide = std::nullopt)
{
    return { crop, aspect, turns, mirrored, longestSide };
}

}

TEST(MorphEdit, PixelRectanglesAndOutputSizes)
{
    struct Case {
        char const* name;
        MorphEdit edit;
        int width, height;
        // The crop is in pixels of the unturned picture. In the quarter turn row it stays 3000 by
        // 4000 while the output is 4000 by 3000.
        PixelRect crop;
        PixelSize output;
    };
    // An aspect shrinks one side and centres it: ratio 1 on 4000 by 3000 gives width 3000 and x =
    // (4000 - 3000) / 2 = 500. A width of 0.0001 * 4000 = 0.4 would round to nothing, so one pixel
    // is kept. A crop of 50 pixels starting at 90 of 100 moves back to 50 and keeps its size. The
    // cap of 2 on 4 by 3 gives 2 by 1.5, rounded up to 2 by 2.
    Case const cases[] = {
        { "whole", edit(), 4000, 3000, { 0, 0, 4000, 3000 }, { 4000, 3000 } },
        { "square aspect stays centred", edit(UnitRect::whole, 1.0), 4000, 3000, { 500, 0, 3000, 3000 }, { 3000, 3000 } },
        { "tall aspect shrinks the height", edit(UnitRect::whole, 2.0), 4000, 3000, { 0, 500, 4000, 2000 }, { 4000, 2000 } },
        { "a tiny crop keeps a pixel", edit({ 0.5, 0.5, 0.0001, 0.0001 }), 4000, 3000, { 2000, 1500, 1, 1 }, { 1, 1 } },
        { "past the edge is pulled back", edit({ 0.9, 0.9, 0.5, 0.5 }), 100, 100, { 50, 50, 50, 50 }, { 50, 50 } },
        { "halves round away from zero", edit({ 0.125, 0.125, 0.25, 0.25 }), 10, 10, { 1, 1, 3, 3 }, { 3, 3 } },
        { "cap shrinks", edit(UnitRect::whole, std::nullopt, 0, false, 1000), 4000, 3000, { 0, 0, 4000, 3000 }, { 1000, 750 } },
        { "cap never grows", edit(UnitRect::whole, std::nullopt, 0, false, 5000), 4000, 3000, { 0, 0, 4000, 3000 }, { 4000, 3000 } },
        { "cap rounds halves up", edit(UnitRect::whole, std::nullopt, 0, false, 2), 4, 3, { 0, 0, 4, 3 }, { 2, 2 } },
        { "a quarter turn swaps", edit(UnitRect::whole, std::nullopt, 1), 3000, 4000, { 0, 0, 3000, 4000 }, { 4000, 3000 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.edit.cropRect(c.width, c.height), c.crop);
        EXPECT_EQ(c.edit.outputSize(c.width, c.height), c.output);
    }
    MorphEdit turned;
    turned.quarterTurns = 1;
    EXPECT_EQ(turned.turnedSize(4000, 3000), (PixelSize { 3000, 4000 }));
    EXPECT_EQ(turned.outputSize(4000, 3000), (PixelSize { 3000, 4000 }));
    // The field may hold values outside 0 to 3; turns() brings them into that range, so -1 reads
    // as 3.
    turned.quarterTurns = -1;
    EXPECT_EQ(turned.turns(), 3);
}

TEST(MorphEdit, TurnsAndFlips)
{
    MorphEdit edit;
    edit.rotate(true);
    EXPECT_EQ(edit.quarterTurns, 1);
    for (int i = 0; i < 3; ++i)
        edit.rotate(true);
    EXPECT_EQ(edit.quarterTurns, 0);
    edit.rotate(false);
    EXPECT_EQ(edit.quarterTurns, 3);

    // In a mirrored edit the same call counts down, from 2 to 1, instead of up. Rotating also
    // resets the crop to the whole picture.
    MorphEdit mirrored { { 0.1, 0.2, 0.3, 0.4 }, 1.5, 2, true, 800 };
    mirrored.rotate(true);
    EXPECT_EQ(mirrored.quarterTurns, 1);
    EXPECT_EQ(mirrored.crop, UnitRect::whole);

    // The crop uses eighths and quarters, which binary holds exactly, so the flips can be compared
    // with ==. The flipped left edge is 1 - 0.125 - 0.5 = 0.375, and a second flip restores the
    // edit.
    MorphEdit cropped { { 0.125, 0.25, 0.5, 0.25 }, 1.5, 3, false, 800 };
    auto flipped = cropped;
    flipped.flipHorizontally();
    EXPECT_TRUE(flipped.mirrored);
    EXPECT_EQ(flipped.crop.x, 0.375);
    flipped.flipHorizontally();
    EXPECT_EQ(flipped, cropped);

    // A vertical flip is a mirror plus a half turn: 3 + 2 turns wrap to 1, and the top edge
    // becomes 1 - 0.25 - 0.25 = 0.5.
    flipped.flipVertically();
    EXPECT_TRUE(flipped.mirrored);
    EXPECT_EQ(flipped.quarterTurns, 1);
    EXPECT_EQ(flipped.crop.y, 0.5);
    flipped.flipVertically();
    EXPECT_EQ(flipped, cropped);

    MorphEdit sevenTurns;
    sevenTurns.quarterTurns = 7;
    sevenTurns.flipVertically();
    EXPECT_EQ(sevenTurns.quarterTurns, 1);
}

TEST(MorphEdit, TypedRatios)
{
    struct Case {
        char const* text;
        std::optional<double> ratio;
    };
    // Parts between colons that do not read as a number are skipped, and exactly two numbers must
    // remain. So 16:x:9 passes, 1:2:3 has one too many, and the leading space in the 16:9 row
    // spoils its first part. Values of 0 and 100 are refused.
    Case const cases[] = {
        { "16:9", 16.0 / 9.0 },
        { "16::9", 16.0 / 9.0 },
        { "1.5:1", 1.5 },
        { "16:x:9", 16.0 / 9.0 },
        { "0:9", std::nullopt },
        { "100:9", std::nullopt },
        { "16", std::nullopt },
        { "a:b", std::nullopt },
        { " 16:9", std::nullopt },
        { "1:2:3", std::nullopt },
        { "-4:3", std::nullopt },
        { "", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MorphEdit::ratio(c.text), c.ratio);
    }
}

TEST(CropAspect, Ratios)
{
    // Only the original aspect uses the size, and a height of zero gives no ratio instead of a
    // division by zero. Free has no ratio at all.
    EXPECT_EQ(ratio(CropAspect::original, 10, 0), std::nullopt);
    EXPECT_EQ(ratio(CropAspect::original, 300, 200), 1.5);
    EXPECT_EQ(ratio(CropAspect::free, 300, 200), std::nullopt);
    EXPECT_EQ(ratio(CropAspect::wide, 1, 1), 16.0 / 9.0);
    EXPECT_EQ(ratio(CropAspect::portrait, 1, 1), 0.8);
    EXPECT_EQ(title(CropAspect::classic), "4:3");
    EXPECT_EQ(title(CropAspect::photo), "3:2");
}

TEST(CropGeometry, LargestAndDragged)
{
    // The second argument is the picture's own ratio. A square crop in a picture twice as wide as
    // high takes 1.0 / 2.0 = 0.5 of the width, centred at 0.25. Without an aspect or a usable
    // picture ratio the whole picture is returned.
    expectNear(CropGeometry::largest(1.0, 2.0), { 0.25, 0, 0.5, 1 });
    expectNear(CropGeometry::largest(2.0, 1.0), { 0, 0.25, 1, 0.5 });
    EXPECT_EQ(CropGeometry::largest(std::nullopt, 2.0), UnitRect::whole);
    EXPECT_EQ(CropGeometry::largest(1.0, 0), UnitRect::whole);

    UnitRect const frame { 0.2, 0.3, 0.4, 0.4 };
    struct Case {
        char const* name;
        CropHandle handle;
        double dx, dy;
        std::optional<double> aspect;
        UnitRect expected;
    };
    // The corner opposite the handle stays fixed. Dragging the top left past its anchor at (0.6,
    // 0.7) stops at the minimum side of 0.05, giving (0.55, 0.65). With aspect 1 in this picture
    // of ratio 2, a height of 0.5 allows a width of 0.25, so the left edge is 0.6 - 0.25 = 0.35.
    // Dragging the body keeps the size and ignores the aspect.
    Case const cases[] = {
        { "bottom right far out", CropHandle::bottomRight, 5, 5, std::nullopt, { 0.2, 0.3, 0.8, 0.7 } },
        { "top left past the anchor", CropHandle::topLeft, 5, 5, std::nullopt, { 0.55, 0.65, 0.05, 0.05 } },
        { "top left grows to the corner", CropHandle::topLeft, -1, -1, std::nullopt, { 0, 0, 0.6, 0.7 } },
        { "top right", CropHandle::topRight, 0.1, -0.1, std::nullopt, { 0.2, 0.2, 0.5, 0.5 } },
        { "bottom left", CropHandle::bottomLeft, -0.1, 0.1, std::nullopt, { 0.1, 0.3, 0.5, 0.5 } },
        { "body to the corner", CropHandle::body, -1, -1, 2.0, { 0, 0, 0.4, 0.4 } },
        { "body the other way", CropHandle::body, 1, 1, std::nullopt, { 0.6, 0.6, 0.4, 0.4 } },
        { "aspect shrinks the width against the anchor", CropHandle::topLeft, -0.2, -0.1, 1.0, { 0.35, 0.2, 0.25, 0.5 } },
        { "aspect in a wide picture", CropHandle::bottomRight, 0.2, 0.2, 2.0, { 0.2, 0.3, 0.6, 0.6 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(CropGeometry::dragged(frame, c.handle, c.dx, c.dy, c.aspect, 2.0), c.expected);
    }
    // A cap smaller than the minimum side wins.
    expectNear(CropGeometry::dragged({ 0.98, 0.98, 0.02, 0.02 }, CropHandle::bottomRight, -1, -1, std::nullopt, 1), { 0.98, 0.98, 0.02, 0.02 });
}

TEST(TrimRange, Moves)
{
    double const inf = std::numeric_limits<double>::infinity();
    double const nan = std::numeric_limits<double>::quiet_NaN();
    for (double d : { -1.0, inf, nan })
        EXPECT_EQ(TrimRange::covering(d).length(), 0);

    struct Case {
        char const* name;
        double target;
        // The second loop below uses this field for the expected end.
        double start;
    };
    for (auto const& c : { Case { "near the end", 9.95, 9.9 }, Case { "negative", -3, 0 }, Case { "infinite", inf, 0 }, Case { "nan", nan, 0 } }) {
        SCOPED_TRACE(c.name);
        auto range = TrimRange::covering(10);
        range.moveStart(c.target);
        EXPECT_NEAR(range.start, c.start, 1e-12);
    }
    // The ends stay 0.1 apart, so 4.02 becomes 4.1. An infinite target counts as 0 rather than as
    // the far end, which for the end handle also lands on 4.1.
    for (auto const& c : { Case { "close to start", 4.02, 4.1 }, Case { "past the end", 12, 10 }, Case { "infinite", inf, 4.1 } }) {
        SCOPED_TRACE(c.name);
        auto range = TrimRange::covering(10);
        range.moveStart(4);
        range.moveEnd(c.target);
        EXPECT_NEAR(range.end, c.start, 1e-12);
    }

    // A clip shorter than the 0.1 gap cannot be trimmed, so both ends stay put wherever they are
    // moved.
    auto tiny = TrimRange::covering(0.05);
    for (double x : { 0.0, 0.01, 0.05, 1.0, -1.0 }) {
        tiny.moveStart(x);
        tiny.moveEnd(x);
        EXPECT_EQ(tiny.start, 0);
        EXPECT_EQ(tiny.end, 0.05);
    }

    auto range = TrimRange::covering(8);
    EXPECT_EQ(range.seconds(1.5), 8);
    EXPECT_EQ(range.seconds(-0.2), 0);
    EXPECT_EQ(range.seconds(nan), 0);
    EXPECT_EQ(range.fraction(2), 0.25);
    EXPECT_EQ(range.fraction(20), 1);
    EXPECT_EQ(TrimRange::covering(0).fraction(3), 0);
    // An untouched range gives an empty cut. Moving both ends back to 0 and 8 must give the empty
    // cut again, not one that spells out the full length.
    EXPECT_EQ(range.cut(), (TrimRange::Cut {}));
    range.moveStart(1);
    range.moveEnd(6);
    EXPECT_EQ(range.cut(), (TrimRange::Cut { 1.0, 6.0 }));
    EXPECT_EQ(range.length(), 5);
    range.moveStart(0);
    range.moveEnd(8);
    EXPECT_EQ(range.cut(), (TrimRange::Cut {}));
}
