/*
 * Checks the pixel work behind icon art: turning bytes into colours and alpha and back, finding
 * the solid shape, blurring masks, and laying painted layers, shadows, rims and edges over an
 * icon. Test images come from one helper that draws a square, and the blur is compared with a slow
 * version that sums each window directly. Canvases, layers and masks are flat arrays in row order,
 * so pixel (x, y) sits at y * side + x, and a byte buffer holds four bytes for each.
 */
#include "TavraKit/IconArtCanvas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace tavras;
using namespace tavras::IconThemeArt;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A side × side buffer with an opaque square from `from` to `to` (inclusive).
Bytes square(int side, int from, int to, std::uint8_t alpha = 255)
{
    Bytes bytes(static_cast<std::size_t>(side * side * 4), 0);
    for (int y = from; y <= to; ++y) {
        for (int x = from; x <= to; ++x) {
            auto* p = bytes.data() + 4 * (y * side + x);
            // The three colour bytes never exceed alpha, so the pixel is validly premultiplied. At
            // alpha 255 they are 127, 85 and 255.
            p[0] = static_cast<std::uint8_t>(alpha / 2);
            p[1] = static_cast<std::uint8_t>(alpha / 3);
            p[2] = alpha;
            p[3] = alpha;
        }
    }
    return bytes;
}

// The mean of 2r + 1 neighbours with the ends repeating, written plainly.
Mask plainBox(Mask const& m, int side, int r, bool horizontal)
{
    Mask out(m.size());
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            double sum = 0;
            for (int k = -r; k <= r; ++k) {
                // Clamping the index repeats the edge value, so the divisor is 2r + 1 even at the
                // ends. With r = 2 and x = 0 the columns read are 0, 0, 0, 1, 2.
                int const xx = horizontal ? std::clamp(x + k, 0, side - 1) : x;
                int const yy = horizontal ? y : std::clamp(y + k, 0, side - 1);
                sum += m[static_cast<std::size_t>(yy * side + xx)];
            }
            out[static_cast<std::size_t>(y * side + x)] = sum / (2 * r + 1);
        }
    }
    return out;
}

}

TEST(IconArtCanvas, BytesSurviveTheCanvas)
{
    Bytes bytes;
    for (int a = 0; a < 256; ++a) {
        // The first two colour bytes add up to alpha and the third is half of it, so none exceeds
        // alpha and the round trip must be exact. The step is 1 for alpha below 34 and grows to 15
        // at 255, which keeps the buffer small.
        for (int c = 0; c <= a; c += std::max(1, a / 17))
            bytes.insert(bytes.end(), { std::uint8_t(c), std::uint8_t(a - c), std::uint8_t(a / 2), std::uint8_t(a) });
    }
    // Finds the smallest square that holds the pixels; the resize below fills the rest with clear
    // ones.
    int side = 1;
    while (side * side * 4 < static_cast<int>(bytes.size()))
        ++side;
    bytes.resize(static_cast<std::size_t>(side * side * 4), 0);
    auto const canvas = Canvas::fromBytes(bytes, side);
    EXPECT_EQ(canvas.bytes(), bytes);

    // Colour bytes above alpha are capped, so the written pixel stays premultiplied.
    Bytes over = { 255, 10, 200, 100 };
    EXPECT_EQ(Canvas::fromBytes(over, 1).bytes(), (Bytes { 100, 10, 100, 100 }));
    // One pixel given for a 2 × 2 canvas: the three that are absent become clear.
    auto const shortBuffer = Canvas::fromBytes(Bytes { 10, 20, 30, 40 }, 2);
    EXPECT_EQ(shortBuffer.bytes(), (Bytes { 10, 20, 30, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    // Values outside 0 to 1 are clamped on writing: 1.7 gives 255 and -0.3 gives 0. The 0.5
    // becomes 127.5, which rounds up to 128.
    Canvas wild { 1, { { 1.7, -0.3, 0.5 } }, { 1.4 } };
    EXPECT_EQ(wild.bytes(), (Bytes { 255, 0, 128, 255 }));
}

TEST(IconArtCanvas, Shape)
{
    struct Case {
        char const* name;
        Bytes bytes;
        std::optional<std::array<int, 4>> box;
    };
    // A pixel is solid when its alpha is above one half: 127 / 255 is just below, 128 / 255 just
    // above. The shape must also be at least four pixels wide, and its bounds are inclusive, so
    // columns 5 to 8 count as four.
    for (auto const& c : std::vector<Case> {
             { "clear", Bytes(16 * 16 * 4, 0), std::nullopt },
             { "three pixels wide", square(16, 5, 7), std::nullopt },
             { "four pixels wide", square(16, 5, 8), std::array { 5, 5, 8, 8 } },
             { "half opacity is not solid", square(16, 2, 12, 127), std::nullopt },
             { "just over half", square(16, 2, 12, 128), std::array { 2, 2, 12, 12 } },
         }) {
        SCOPED_TRACE(c.name);
        auto const shape = Canvas::fromBytes(c.bytes, 16).shape();
        ASSERT_EQ(shape.has_value(), c.box.has_value());
        if (!shape)
            continue;
        EXPECT_EQ((std::array { shape->minX, shape->minY, shape->maxX, shape->maxY }), *c.box);
        // The top list has one entry for each column of the canvas, holding its first solid row,
        // or nothing where the column has no solid pixel.
        EXPECT_EQ(shape->top[static_cast<std::size_t>(shape->minX)], shape->minY);
        EXPECT_EQ(shape->top[0], std::nullopt);
        EXPECT_EQ(shape->top.size(), 16u);
    }
    auto const shape = Canvas::fromBytes(square(32, 3, 20), 32).shape();
    EXPECT_EQ(shape->size(), 18);
}

TEST(IconArtCanvas, BoxPassesAndBlurs)
{
    int const side = 13;
    // A fixed seed gives the same mask on each run, so a failure can be repeated.
    std::mt19937 random(7);
    Mask mask(side * side);
    for (auto& v : mask)
        v = (random() % 1000) / 999.0;
    // Radius 20 is larger than the side of 13, so the window hangs over both ends at once.
    for (int r : { 1, 2, 5, 20 }) {
        for (bool horizontal : { true, false }) {
            SCOPED_TRACE(std::to_string(r) + (horizontal ? " rows" : " columns"));
            auto const fast = Canvas::boxPass(mask, side, r, horizontal);
            auto const plain = plainBox(mask, side, r, horizontal);
            for (std::size_t i = 0; i < mask.size(); ++i)
                ASSERT_NEAR(fast[i], plain[i], 1e-12);
        }
    }
    struct Case {
        double radius;
        int box;
    };
    // The blur radius is turned into a whole box radius of at least 1: 0.2 still gives 1, and the
    // step to 2 falls between 2.09 and 2.1.
    for (auto const& c : std::vector<Case> { { 0.2, 1 }, { 2.09, 1 }, { 2.1, 2 }, { 7, 5 } }) {
        SCOPED_TRACE(c.radius);
        Mask expected = mask;
        // A blur is two rounds of a row pass followed by a column pass.
        for (bool horizontal : { true, false, true, false })
            expected = plainBox(expected, side, c.box, horizontal);
        auto const blurred = Canvas::blurred(mask, side, c.radius);
        for (std::size_t i = 0; i < mask.size(); ++i)
            ASSERT_NEAR(blurred[i], expected[i], 1e-12);
    }
    // A flat mask stays flat: the edge values repeat beyond the ends.
    auto const flat = Canvas::blurred(Mask(side * side, 0.75), side, 30);
    for (double v : flat)
        EXPECT_NEAR(v, 0.75, 1e-12);
}

TEST(IconArtCanvas, CompositeAndPaint)
{
    auto canvas = Canvas::fromBytes(square(8, 1, 6), 8);
    auto const before = canvas;
    canvas.composite(Layer::blank(8), 1);
    EXPECT_EQ(canvas, before);

    auto layer = Layer::blank(8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            layer.paint(x, y, { 0.1, 0.9, 0.3 }, 1);
    }
    // Both points lie outside and must be ignored. Without a range check, (-1, 3) would reach
    // index 23, the end of row 2, and (8, 3) index 32, the start of row 4; the white would then
    // show in the loop below.
    layer.paint(-1, 3, { 1, 1, 1 }, 1);
    layer.paint(8, 3, { 1, 1, 1 }, 1);
    canvas.composite(layer, 1);
    for (std::size_t i = 0; i < canvas.colours.size(); ++i) {
        EXPECT_EQ(canvas.colours[i], (Colour { 0.1, 0.9, 0.3 }));
        EXPECT_EQ(canvas.alpha[i], 1);
    }

    // Painting half over half: a' = 0.75, the colour weighted 1 : 2.
    auto sheet = Layer::blank(2);
    // The second coat halves the red from 0.5 to 0.25 and adds 0.5 of green. Divided by the new
    // alpha, 0.75, that gives 1/3 and 2/3, so layer colours are stored unmultiplied.
    sheet.paint(0, 0, { 1, 0, 0 }, 0.5);
    sheet.paint(0, 0, { 0, 1, 0 }, 0.5);
    EXPECT_DOUBLE_EQ(sheet.alpha[0], 0.75);
    EXPECT_NEAR(sheet.colours[0].r, 1.0 / 3, 1e-12);
    EXPECT_NEAR(sheet.colours[0].g, 2.0 / 3, 1e-12);
    sheet.paint(1, 1, { 1, 1, 1 }, 0);
    EXPECT_EQ(sheet.alpha[3], 0);

    // Paint inside: only visible pixels, by mask × strength.
    auto inside = Canvas::fromBytes(square(4, 0, 1), 4);
    inside.paintInside(Mask(16, 1.0), { 1, 1, 1 }, 0.5);
    // The red byte of the square is 255 / 2 = 127. At strength 0.5 it moves half the way to white,
    // from about 0.498 to 0.749.
    double const red = 127 / 255.0;
    EXPECT_NEAR(inside.colours[0].r, red + (1 - red) * 0.5, 1e-12);
    EXPECT_EQ(inside.colours[15], (Colour {}));
}

TEST(IconArtCanvas, ShadowRimAndEdges)
{
    auto layer = Layer::blank(16);
    for (int x = 0; x < 16; ++x)
        layer.paint(x, 0, { 1, 1, 1 }, 1);
    auto const shadow = layer.shadow(3, 0.5);
    // Moved down three rows, then softened by two column passes of radius 1:
    // nothing reaches row 0, the top rows that stayed clear.
    EXPECT_EQ(shadow.alpha[0 * 16 + 5], 0);
    // The first pass spreads row 3 as thirds over rows 2 to 4, the second as ninths over rows 1 to
    // 5: 1, 2, 3, 2, 1. Row 3 thus keeps 1/3, which scaled by 0.5 is about 0.17.
    EXPECT_GT(shadow.alpha[1 * 16 + 5], 0);
    EXPECT_GT(shadow.alpha[3 * 16 + 5], 0.1);
    EXPECT_EQ(shadow.colours[3 * 16 + 5], (Colour {}));
    // A shift of 20 moves the painted row beyond all 16 rows, so nothing remains.
    EXPECT_EQ(layer.shadow(20, 1).alpha, Mask(256, 0.0));

    auto const canvas = Canvas::fromBytes(square(64, 8, 55), 64);
    auto const rim = canvas.rim(4);
    // Row 8 is the top row of the square, where the rim must show; the centre and the clear corner
    // must have none.
    EXPECT_GT(rim[static_cast<std::size_t>(8 * 64 + 30)], 0.3);
    EXPECT_EQ(rim[static_cast<std::size_t>(32 * 64 + 32)], 0);
    EXPECT_EQ(rim[0], 0);
    auto const edges = canvas.edges(0);
    EXPECT_GT(edges[static_cast<std::size_t>(8 * 64 + 30)], 0.5);
    EXPECT_EQ(edges[static_cast<std::size_t>(32 * 64 + 32)], 0);
    auto const soft = canvas.edges(3);
    // Softening may spread an edge but must leave each pixel at least 0.6 of its sharp value.
    for (std::size_t i = 0; i < soft.size(); ++i)
        ASSERT_GE(soft[i], 0.6 * edges[i]);
}
