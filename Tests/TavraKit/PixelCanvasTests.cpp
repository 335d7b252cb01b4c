/*
 * Checks a canvas of RGBA pixels: how painting blends, how shapes and copies are clipped, and
 * which sizes are refused. Most tests start from a clear canvas, draw on it and compare either
 * single pixels or the set of positions that are no longer clear. The later tests work at the ends
 * of the 64-bit range, where a plain sum or product of positions and sizes would overflow before
 * it could be checked.
 */
#include "TavraKit/PixelCanvas.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

using namespace tavras;

namespace {

RGBAColor const red { 255, 0, 0, 255 };

// Collects the positions that differ from the clear colour. It sees results and not calls, so
// painting something that leaves a pixel clear doesn't count, and the canvas has to start out
// clear for the set to mean "written".
std::set<std::pair<std::int64_t, std::int64_t>> writtenPixels(PixelCanvas const& canvas)
{
    std::set<std::pair<std::int64_t, std::int64_t>> result;
    for (std::int64_t y = 0; y < canvas.height; ++y) {
        for (std::int64_t x = 0; x < canvas.width; ++x) {
            if (canvas(x, y) != RGBAColor::clear)
                result.insert({ x, y });
        }
    }
    return result;
}

}

TEST(PixelCanvas, NegativeSizesBecomeEmpty)
{
    PixelCanvas canvas(-3, 2, red);
    // Only the negative side is clamped; the height stays 2 although no pixel is left.
    EXPECT_EQ(canvas.width, 0);
    EXPECT_EQ(canvas.height, 2);
    EXPECT_TRUE(canvas.pixels.empty());
}

TEST(PixelCanvas, PaintBlendsByAlpha)
{
    struct Case {
        char const* name;
        RGBAColor below;
        RGBAColor painted;
        RGBAColor result;
    };
    // In the half red over half blue case the new alpha is 0.502 + 0.502 × 0.498 = 0.752, stored
    // as 192. Red's share is 0.502 / 0.752, giving 170, and blue gets the remaining 85. The
    // colours are therefore divided by the resulting alpha and not stored premultiplied.
    for (auto const& c : std::vector<Case> {
             { "transparent source writes nothing", { 10, 20, 30, 255 }, { 200, 100, 50, 0 }, { 10, 20, 30, 255 } },
             { "over transparent keeps the source", RGBAColor::clear, { 200, 100, 50, 128 }, { 200, 100, 50, 128 } },
             { "half white over black", { 0, 0, 0, 255 }, { 255, 255, 255, 128 }, { 128, 128, 128, 255 } },
             { "half red over half blue", { 0, 0, 255, 128 }, { 255, 0, 0, 128 }, { 170, 0, 85, 192 } },
             { "opaque replaces", { 0, 0, 255, 128 }, { 1, 2, 3, 255 }, { 1, 2, 3, 255 } },
         }) {
        SCOPED_TRACE(c.name);
        PixelCanvas canvas(2, 2, c.below);
        canvas.paint(c.painted, 1, 1);
        EXPECT_EQ(canvas(1, 1), c.result);
        EXPECT_EQ(canvas(0, 0), c.below);
    }
}

TEST(PixelCanvas, WritesOutsideAreSkipped)
{
    PixelCanvas canvas(4, 3, RGBAColor::clear);
    auto const before = canvas;
    canvas.paint(red, -1, 0);
    canvas.paint(red, 4, 0);
    canvas.paint(red, 0, 3);
    // A zero width or a negative height makes an empty rectangle; it is not flipped to the other
    // side of its origin.
    canvas.fillRect(1, 1, 0, 5, red);
    canvas.fillRect(1, 1, 3, -1, red);
    EXPECT_EQ(canvas, before);

    PixelCanvas big(10, 10, RGBAColor::clear);
    // The rectangle covers -2 to 1 on both axes, so only the 2 × 2 part from 0 to 1 remains.
    big.fillRect(-2, -2, 4, 4, red);
    EXPECT_EQ(writtenPixels(big), (std::set<std::pair<std::int64_t, std::int64_t>> { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } }));
}

TEST(PixelCanvas, FillCircleWritesPixelsWhoseCentresLieInTheDisc)
{
    using Pixels = std::set<std::pair<std::int64_t, std::int64_t>>;
    struct Case {
        double x, y, radius;
        Pixels expected;
    };
    Pixels twelve { { 4, 4 }, { 5, 4 }, { 4, 5 }, { 5, 5 }, { 4, 3 }, { 5, 3 }, { 4, 6 }, { 5, 6 }, { 3, 4 }, { 3, 5 }, { 6, 4 }, { 6, 5 } };
    // Pixel (x, y) has its centre at (x + 0.5, y + 0.5), and a distance equal to the radius counts
    // as inside. So radius 0 fills one pixel at (2.5, 2.5) but none at (2, 2). Around (5, 5) the
    // centre of pixel (3, 4) is 1.58 away: outside radius 1.5, inside radius 2. The corner pixel
    // (3, 3), at 2.12, stays out of both.
    for (auto const& c : std::vector<Case> {
             { 2.5, 2.5, 0, { { 2, 2 } } },
             { 2, 2, 0, {} },
             { 5, 5, 1.5, { { 4, 4 }, { 5, 4 }, { 4, 5 }, { 5, 5 } } },
             { 5, 5, 2, twelve },
             { 5.5, 5.5, 1, { { 5, 5 }, { 4, 5 }, { 6, 5 }, { 5, 4 }, { 5, 6 } } },
             { -3, -3, 2, {} },
         }) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " r " << c.radius);
        PixelCanvas canvas(10, 10, RGBAColor::clear);
        canvas.fillCircle(c.x, c.y, c.radius, red);
        EXPECT_EQ(writtenPixels(canvas), c.expected);
    }
}

TEST(PixelCanvas, DrawCopiesMirroredAndClipped)
{
    PixelCanvas source(3, 1, RGBAColor::clear);
    source.paint({ 1, 0, 0, 255 }, 0, 0);
    source.paint({ 3, 0, 0, 255 }, 2, 0);

    PixelCanvas mirrored(3, 1, RGBAColor::white);
    mirrored.draw(source, 0, 0, true);
    EXPECT_EQ(mirrored(0, 0), (RGBAColor { 3, 0, 0, 255 }));
    EXPECT_EQ(mirrored(1, 0), RGBAColor::white) << "a transparent source pixel leaves the destination";
    EXPECT_EQ(mirrored(2, 0), (RGBAColor { 1, 0, 0, 255 }));

    PixelCanvas clipped(2, 2, RGBAColor::white);
    // Source column 2 lands on column 0, and the two columns before it fall off the left edge.
    clipped.draw(source, -2, 1);
    EXPECT_EQ(clipped(0, 1), (RGBAColor { 3, 0, 0, 255 }));
    EXPECT_EQ(clipped(1, 1), RGBAColor::white);
    EXPECT_EQ(clipped(0, 0), RGBAColor::white);
}

TEST(PixelCanvas, ScaledMakesBlocks)
{
    PixelCanvas canvas(2, 1, RGBAColor::clear);
    canvas.paint(red, 1, 0);
    EXPECT_EQ(canvas.scaled(1), canvas);
    // A factor of 0 gives the same canvas back, not an empty one.
    EXPECT_EQ(canvas.scaled(0), canvas);
    auto const big = canvas.scaled(3);
    ASSERT_EQ(big.width, 6);
    ASSERT_EQ(big.height, 3);
    for (std::int64_t y = 0; y < 3; ++y) {
        for (std::int64_t x = 0; x < 6; ++x)
            EXPECT_EQ(big(x, y), x < 3 ? RGBAColor::clear : red) << x << "," << y;
    }
}

TEST(PixelCanvas, PremultipliedBytesTruncate)
{
    PixelCanvas canvas(2, 1, { 255, 128, 1, 128 });
    canvas.paint(RGBAColor::white, 1, 0);
    // 128 × 128 / 255 = 64.25 becomes 64, and 1 × 128 / 255 = 0.502 becomes 0, where rounding
    // would give 1.
    EXPECT_EQ(canvas.premultipliedRGBABytes(), (std::vector<std::uint8_t> { 128, 64, 0, 128, 255, 255, 255, 255 }));
}

TEST(PixelCanvas, RefusesSizesWhosePixelOrByteCountLeavesTheRange)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t width;
        std::int64_t height;
        bool refused;
    };
    // A side of any length is accepted when the other is 0, since there are no pixels to store.
    // The limit applies to the product, in pixels and then in bytes at four per pixel.
    for (auto const& c : std::initializer_list<Case> {
             { most, 0, false },
             { 0, most, false },
             { most, 2, true },
             { most, most, true },
             // 2^61 pixels fit; their 2^63 bytes do not.
             { std::int64_t { 1 } << 31, std::int64_t { 1 } << 30, true },
         }) {
        SCOPED_TRACE(std::to_string(c.width) + " × " + std::to_string(c.height));
        if (c.refused) {
            EXPECT_THROW(PixelCanvas(c.width, c.height, red), std::length_error);
        } else {
            EXPECT_TRUE(PixelCanvas(c.width, c.height, red).pixels.empty());
        }
    }
    try {
        PixelCanvas(most, 2, red);
        ADD_FAILURE() << "made";
    } catch (std::length_error const& error) {
        EXPECT_STREQ(error.what(), "A pixel canvas of 9223372036854775807 × 2 pixels is too large");
    }
}

TEST(PixelCanvas, ScalingRefusesWhatCannotFit)
{
    struct Case {
        std::int64_t width;
        std::int64_t height;
        std::int64_t factor;
    };
    // Each case overflows at a different step. 2 × 2^62 is already too large for a side; 2 × 2^61
    // fits as a side but not when squared; 2^31 squared is 2^62 pixels, which fit, but their 2^64
    // bytes do not.
    for (auto const& c : std::initializer_list<Case> {
             { 2, 2, std::int64_t { 1 } << 62 },
             { 2, 2, std::int64_t { 1 } << 61 },
             { 1, 1, std::int64_t { 1 } << 31 },
             { 3, 1, std::numeric_limits<std::int64_t>::max() },
         }) {
        SCOPED_TRACE(c.factor);
        EXPECT_THROW(PixelCanvas(c.width, c.height, red).scaled(c.factor), std::length_error);
    }
    auto const empty = PixelCanvas(0, 1, red).scaled(std::int64_t { 1 } << 62);
    // With no width there is nothing to store, so the height may still grow to 2^62.
    EXPECT_EQ(empty.height, std::int64_t { 1 } << 62);
    EXPECT_TRUE(empty.pixels.empty());
}

TEST(PixelCanvas, PositionsAndSizesNearTheRangeEndsClipWithoutWrapping)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    PixelCanvas canvas(4, 2, RGBAColor::clear);
    // Here x + width would pass the largest value, and in the next call it would pass the
    // smallest.
    canvas.fillRect(most - 1, 0, 10, 1, red);
    canvas.fillRect(least, 0, -10, 1, red);
    canvas.draw(PixelCanvas(3, 3, red), least, least);
    canvas.draw(PixelCanvas(3, 3, red), most, 0);
    EXPECT_TRUE(writtenPixels(canvas).empty());
    // The bottom edge, 1 + most, is out of range as well, yet the visible part must still be
    // filled: row 1 across all four columns.
    canvas.fillRect(-5, 1, most, most, red);
    EXPECT_EQ(writtenPixels(canvas), (std::set<std::pair<std::int64_t, std::int64_t>> { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } }));
}
