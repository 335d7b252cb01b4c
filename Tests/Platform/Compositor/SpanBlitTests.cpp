#include "Platform/Compositor/SpanBlit.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace tavras::platform;

namespace {

std::vector<std::uint32_t> sprite()
{
    std::vector<std::uint32_t> pixels(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint32_t a = (x + y) % 3 == 0 ? 128 : 255;
            std::uint32_t r = (x * 16) * a / 255, g = (y * 16) * a / 255, b = ((x ^ y) * 16) * a / 255;
            pixels[(y * 16) + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return pixels;
}

// Our spans against Cairo's nearest-filtered paint of the same picture.
TEST(SpanBlitTests, NearestMatchesCairo)
{
    struct Case {
        char const* name;
        BlitMatrix matrix;
        double allowedShare;
    };
    double const c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    std::vector<Case> const cases {
        { "x2", { 2, 0, 0, 2, 10, 12 }, 0 },
        { "x4", { 4, 0, 0, 4, 3, 1 }, 0 },
        { "mirror", { -2, 0, 0, 2, 60, 5 }, 0 },
        { "quarter turn", { 0, 2, -2, 0, 50, 8 }, 0 },
        { "30 degrees", { 3 * c, 3 * s, -3 * s, 3 * c, 40, 2 }, 0.03 },
    };
    auto source = sprite();
    for (auto const& k : cases) {
        SCOPED_TRACE(k.name);
        int const size = 80;
        std::vector<std::uint32_t> ours(size * size, 0xFF202020), theirs(ours);
        PixelTarget target { ours.data(), size, size, size, 0, 0, size, size };
        blit(target, { source.data(), 16, 16 }, k.matrix, { 1, 1, 1, 1, true, false });

        auto* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(theirs.data()), CAIRO_FORMAT_ARGB32, size, size, size * 4);
        auto* picture = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(source.data()), CAIRO_FORMAT_ARGB32, 16, 16, 64);
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_matrix_t m;
        cairo_matrix_init(&m, k.matrix.a, k.matrix.b, k.matrix.c, k.matrix.d, k.matrix.tx, k.matrix.ty);
        cairo_transform(cr, &m);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, 0, 0, 16, 16);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(picture);
        cairo_surface_destroy(surface);

        int differing = 0, drawn = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            drawn += theirs[i] != 0xFF202020 ? 1 : 0;
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(static_cast<int>((ours[i] >> shift) & 255) - static_cast<int>((theirs[i] >> shift) & 255)) > 2) {
                    ++differing;
                    break;
                }
        }
        EXPECT_GT(drawn, 0);
        EXPECT_LE(differing, static_cast<int>(k.allowedShare * drawn)) << differing << " of " << drawn;
    }
}

TEST(SpanBlitTests, ClipTintAndAdditive)
{
    std::vector<std::uint32_t> white(4, 0xFFFFFFFF);
    std::vector<std::uint32_t> pixels(16, 0xFF404040);
    PixelTarget target { pixels.data(), 4, 4, 4, 1, 1, 3, 3 };
    blit(target, { white.data(), 2, 2 }, { 2, 0, 0, 2, 0, 0 }, { 1, 0.5f, 0, 1, true, false });
    EXPECT_EQ(pixels[0], 0xFF404040u);
    EXPECT_EQ(pixels[5], 0xFFFF8000u);
    std::fill(pixels.begin(), pixels.end(), 0xFF404040);
    target = { pixels.data(), 4, 4, 4, 0, 0, 4, 4 };
    blit(target, { white.data(), 2, 2 }, { 2, 0, 0, 2, 0, 0 }, { 0.25f, 0.25f, 0.25f, 1, true, true });
    EXPECT_EQ(pixels[0], 0xFF808080u);
}

// A turned picture drawn only where its pixels that are not clear land gives
// the frame it gives drawn whole, whatever the filter, tint and turn.
TEST(SpanBlitTests, ClearBordersLeaveTheFrameAsDrawnWhole)
{
    // A soft spot in the middle of a clear square, touching no edge but the bottom.
    int const size = 24;
    std::vector<std::uint32_t> spot(static_cast<std::size_t>(size) * size, 0);
    for (int y = 6; y < size; ++y)
        for (int x = 5; x < 17; ++x) {
            std::uint32_t const a = static_cast<std::uint32_t>(60 + ((x * 13 + y * 7) % 190));
            spot[static_cast<std::size_t>((y * size) + x)] = (a << 24) | ((a * 3 / 4) << 16) | ((a / 2) << 8) | (a / 3);
        }
    PixelSource whole { spot.data(), size, size };
    PixelSource boxed = whole;
    clearBorders(boxed);
    EXPECT_EQ((std::array<int, 4> { boxed.boxX0, boxed.boxY0, boxed.boxX1, boxed.boxY1 }), (std::array<int, 4> { 4, 5, 18, size }));
    for (double turn : { 0.3, 1.1, 2.5, -0.7 }) {
        for (bool nearest : { false, true }) {
            SCOPED_TRACE(turn);
            SCOPED_TRACE(nearest);
            double const scale = 1.7, c = std::cos(turn) * scale, s = std::sin(turn) * scale;
            BlitMatrix const m { c, s, -s, c, 30.3, 9.6 };
            BlitPaint const paint { 0.9f, 0.8f, 1, 0.85f, nearest, false };
            std::vector<std::uint32_t> expected(64 * 64, 0xFF203040), drawn = expected;
            blit({ expected.data(), 64, 64, 64, 0, 0, 64, 64 }, whole, m, paint);
            blit({ drawn.data(), 64, 64, 64, 0, 0, 64, 64 }, boxed, m, paint);
            EXPECT_EQ(drawn, expected);
        }
    }
    std::vector<std::uint32_t> clear(16, 0);
    PixelSource nothing { clear.data(), 4, 4 };
    clearBorders(nothing);
    EXPECT_EQ(nothing.boxX1, nothing.boxX0);
}

}
