/*
 * Checks two measures of how alike two icons are: a correlation over the pixels opaque in both,
 * and the share of one icon's drawn cells that reappear in the other. Images are generated from
 * small functions for grey and alpha, so each case changes one property. Input that can't be
 * compared gives 0, the same value as no likeness, and not an error.
 */
#include "TavraKit/IconLikeness.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace tavras;

namespace {

using Bytes = std::vector<std::uint8_t>;

// `count` pixels; the grey of pixel i from `grey`, alpha from `alpha`.
Bytes pixels(int count, std::function<int(int)> const& grey, std::function<int(int)> const& alpha)
{
    Bytes bytes;
    for (int i = 0; i < count; ++i) {
        auto const g = static_cast<std::uint8_t>(grey(i));
        bytes.insert(bytes.end(), { g, g, g, static_cast<std::uint8_t>(alpha(i)) });
    }
    return bytes;
}

// 37 is odd, so the greys run through all 256 values before repeating and the image is far from
// flat.
int ramp(int i) { return (i * 37) % 256; }
int opaque(int) { return 255; }

// Alpha is left alone, so the same pixels stay opaque and the correlation is exactly reversed.
Bytes negative(Bytes bytes)
{
    for (std::size_t i = 0; i < bytes.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(255 - bytes[i + k]);
    return bytes;
}

}

TEST(IconLikeness, WholeIconBoundaries)
{
    auto const image = pixels(400, ramp, opaque);
    struct Case {
        char const* name;
        Bytes first;
        Bytes second;
        double expected;
    };
    // The first `opaqueCount` pixels opaque at `alpha`, the rest clear.
    auto const partly = [](int opaqueCount, int alpha) {
        return pixels(400, ramp, [=](int i) { return i < opaqueCount ? alpha : 0; });
    };
    // Two limits are pinned from both sides: 200 of the 400 pixels must be opaque in both images,
    // and opaque means an alpha above 250. The buffers cut by one byte are equal to each other and
    // still give 0, since 1599 is not a multiple of four.
    std::vector<Case> const cases {
        { "itself", image, image, 1 },
        { "its negative", image, negative(image), -1 },
        { "199 common pixels", partly(199, 255), image, 0 },
        { "200 common pixels", partly(200, 255), image, 1 },
        { "alpha 250 is not opaque", partly(400, 250), image, 0 },
        { "alpha 251 is opaque", partly(400, 251), image, 1 },
        { "a flat image", pixels(400, [](int) { return 128; }, opaque), image, 0 },
        { "lengths differ", image, pixels(399, ramp, opaque), 0 },
        { "not whole pixels", Bytes(image.begin(), image.end() - 1), Bytes(image.begin(), image.end() - 1), 0 },
        { "empty", {}, {}, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(IconLikeness::correlation(c.first, c.second), c.expected, 1e-12);
    }
}

TEST(IconLikeness, ListCorrelation)
{
    std::vector<double> const up { 0, 10, 20, 30 };
    std::vector<double> const down { 30, 20, 10, 0 };
    std::vector<double> const nearlyFlat { 0, 1, 0, 1 };
    EXPECT_DOUBLE_EQ(IconLikeness::correlation(std::span<double const>(up), std::span<double const>(down)), -1);
    // The zero comes from a rule that nearly constant lists count as flat. The plain formula would
    // give 10 / sqrt(500 * 1), about 0.45.
    EXPECT_EQ(IconLikeness::correlation(std::span<double const>(up), std::span<double const>(nearlyFlat)), 0);
    EXPECT_EQ(IconLikeness::correlation(std::span<double const>(), std::span<double const>(up)), 0);
}

TEST(IconLikeness, SharedDrawing)
{
    int const side = 64;
    auto const image = pixels(side * side, ramp, opaque);
    // The left half opaque, the right half clear: half the cells are drawn.
    auto const leftHalf = pixels(side * side, ramp, [](int i) { return i % 64 < 32 ? 255 : 0; });
    struct Case {
        char const* name;
        Bytes of;
        Bytes in;
        int side;
        int cells;
        double expected;
    };
    // The measure is not symmetric, because the divisor is the number of cells drawn in the first
    // image. The full image finds half of its cells in the left half, giving 0.5, while the left
    // half finds all of its own in the full image, giving 1. An inverted copy shares nothing,
    // though its correlation is strong in size.
    std::vector<Case> const cases {
        { "itself", image, image, side, 4, 1 },
        { "its negative", image, negative(image), side, 4, 0 },
        { "half of it drawn in the other", image, leftHalf, side, 4, 0.5 },
        { "the other's drawn cells all shared", leftHalf, image, side, 4, 1 },
        { "a flat image draws nothing", pixels(side * side, [](int) { return 90; }, opaque), image, side, 4, 0 },
        { "cells that do not divide the side", image, image, side, 5, 0 },
        { "one pixel short", Bytes(image.begin(), image.end() - 4), image, side, 4, 0 },
        { "no cells", image, image, side, 0, 0 },
        { "no side", {}, {}, 0, 1, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(IconLikeness::sharedDrawing(c.of, c.in, c.side, c.cells, 0.99), c.expected);
    }
}
