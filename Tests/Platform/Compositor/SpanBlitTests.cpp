#include "Platform/Compositor/SpanBlit.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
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

namespace {

// A picture of 20 × 14 with one clear row and column round a patch of
// translucent, opaque and clear pixels, premultiplied.
std::vector<std::uint32_t> patchPicture()
{
    std::vector<std::uint32_t> pixels(20 * 14, 0);
    for (int y = 1; y < 13; ++y)
        for (int x = 1; x < 19; ++x) {
            std::uint32_t const seed = static_cast<std::uint32_t>((x * 37) + (y * 101) + (x * y * 7));
            std::uint32_t const a = seed % 5 == 0 ? 255 : (seed % 7 == 0 ? 0 : (seed * 13) % 256);
            pixels[static_cast<std::size_t>((y * 20) + x)] = (a << 24) | ((a * ((seed >> 2) % 256) / 255) << 16) | ((a * ((seed * 3) % 256) / 255) << 8) | (a * (x * 12) / 255);
        }
    return pixels;
}

std::uint64_t fingerprint(std::vector<std::uint32_t> const& pixels)
{
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint32_t p : pixels)
        for (int shift = 0; shift < 32; shift += 8)
            h = (h ^ ((p >> shift) & 255)) * 1099511628211ull;
    return h;
}

// What a blit draws over a background eight pixels at a time and four at a
// time; eight at a time is allowed again afterwards.
struct BothWays {
    std::vector<std::uint32_t> eights, fours;
};

BothWays drawnBothWays(std::vector<std::uint32_t> const& background, PixelTarget target, PixelSource const& source, BlitMatrix const& m, BlitPaint const& paint)
{
    BothWays drawn { background, background };
    for (bool wide : { true, false }) {
        allowWideLanes(wide);
        target.pixels = (wide ? drawn.eights : drawn.fours).data();
        blit(target, source, m, paint);
    }
    allowWideLanes(true);
    return drawn;
}

}

// Every kind of paint and placement draws exactly the pixels it always has:
// a frame drawn again in boxes must match the one drawn whole, and frames
// kept from earlier ones must match new ones, so any change of which pixels
// are drawn, what they sample or how they round shows here. The same draw
// split over clip parts, as bands and damage boxes split it, gives the same
// frame.
TEST(SpanBlitTests, PixelsDrawnStayExactlyTheSame)
{
    struct Case {
        char const* name;
        BlitMatrix matrix;
        BlitPaint paint;
        bool boxed;
        std::uint64_t expected;
    };
    BlitPaint const tinted { 0.9f, 0.75f, 1, 0.6f, false, false }, plain { 1, 1, 1, 1, false, false };
    auto nearest = [](BlitPaint p) { p.nearest = true; return p; };
    auto additive = [](BlitPaint p) { p.additive = true; return p; };
    auto turned = [](double angle, double sx, double sy, double tx, double ty) {
        return BlitMatrix { std::cos(angle) * sx, std::sin(angle) * sx, -std::sin(angle) * sy, std::cos(angle) * sy, tx, ty };
    };
    std::vector<Case> const cases {
        { "upright enlarged, tinted", { 1.37, 0, 0, 1.37, 10.3, 7.8 }, tinted, true, 0x76fc4112ecb4b2c6ull },
        { "upright reduced, tinted", { 0.61, 0, 0, 0.61, 40.45, 31.2 }, tinted, true, 0x227baa722d74ca17ull },
        { "upright mirrored", { -1.5, 0, 0, 1.2, 70.2, 3.9 }, plain, false, 0xcb9f66f1a8a95f11ull },
        { "upright flipped, additive", { 2.1, 0, 0, -1.8, 5.5, 60.7 }, additive(tinted), false, 0x68a13edda9b5814eull },
        { "upright nearest, tinted", { 3.5, 0, 0, 3.5, 2.25, 1.75 }, nearest(tinted), false, 0xe97028e8b1099dfeull },
        { "upright nearest, plain", { 2, 0, 0, 2, 20, 30 }, nearest(plain), false, 0x8511bbb200d2ee7eull },
        { "upright nearest, additive", { 2.6, 0, 0, 1.9, 11.1, 22.2 }, additive(nearest(plain)), false, 0xf84b1d4431c48621ull },
        { "whole-pixel copy", { 1, 0, 0, 1, 33, 44 }, plain, true, 0xcf7b4a5686e5ec31ull },
        { "turned 30 degrees, tinted", turned(0.5236, 2, 2, 40.3, 10.7), tinted, true, 0xd259c0ab2184495aull },
        { "turned a hair", turned(1e-7, 2.2, 2.2, 30.5, 30.5), tinted, true, 0x6af93e6c60892693ull },
        { "turned -100 degrees, nearest", turned(-1.745, 0.7, 0.7, 50.1, 50.2), nearest(plain), true, 0x8d7ebfeb094513c3ull },
        { "turned 200 degrees, additive", turned(3.49, 1.6, 1.3, 60.8, 50.6), additive(tinted), false, 0x161668758c69caa5ull },
        { "quarter turn", { 0, 2, -2, 0, 60, 8 }, plain, false, 0x515997ce1426fe06ull },
        { "sheared", { 1.3, 0.4, -0.2, 0.9, 20.6, 12.4 }, tinted, true, 0x9c5ab13bb1ced27eull },
        { "past the frame's edges", turned(0.9, 4, 4, 70.5, -20.5), tinted, true, 0x47bc08010f7ba614ull },
    };
    auto picture = patchPicture();
    int const width = 96, height = 80;
    std::vector<std::uint32_t> background(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < background.size(); ++i) {
        std::uint32_t const a = i % 3 == 0 ? 255 : static_cast<std::uint32_t>((i * 29) % 256);
        background[i] = (a << 24) | ((a * (i % 256) / 255) << 16) | ((a * ((i / 96) * 3 % 256) / 255) << 8) | (a / 2);
    }
    for (auto const& k : cases) {
        SCOPED_TRACE(k.name);
        PixelSource source { picture.data(), 20, 14 };
        if (k.boxed)
            clearBorders(source);
        std::vector<std::uint32_t> whole = background;
        blit({ whole.data(), width, width, height, 0, 0, width, height }, source, k.matrix, k.paint);
        EXPECT_NE(whole, background);
        EXPECT_EQ(fingerprint(whole), k.expected) << std::hex << fingerprint(whole);
        // The picture with its edges repeated draws the same frame.
        std::vector<std::uint32_t> edges, fromPadded = background;
        PixelSource padded = source;
        padEdges(padded, edges);
        blit({ fromPadded.data(), width, width, height, 0, 0, width, height }, padded, k.matrix, k.paint);
        EXPECT_EQ(fromPadded, whole);
        // The frame's rows 30 on in a buffer of their own, drawn in three parts.
        std::vector<std::uint32_t> parts(background.begin() + (30 * width), background.end());
        for (auto const& clip : std::array<std::array<int, 4>, 3> { { { 0, 30, 41, 55 }, { 41, 30, width, 55 }, { 0, 55, width, height } } })
            blit({ parts.data(), width, width, height - 30, clip[0], clip[1], clip[2], clip[3], 0, -30 }, source, k.matrix, k.paint);
        EXPECT_TRUE(std::equal(parts.begin(), parts.end(), whole.begin() + (30 * width)));
    }
}

// A picture turned by next to nothing touches the pixels it touches unturned:
// a row or column whose centre lands just outside it stays as it was, however
// far the tiny turn puts the picture's edge along that row.
TEST(SpanBlitTests, HairTurnTouchesWhatTheUnturnedPictureDoes)
{
    struct Case {
        char const* name;
        BlitMatrix turned, unturned;
    };
    std::vector<Case> const cases {
        { "upright, rows", { 3, -3e-9, 3e-9, 3, 10, 10.7 }, { 3, 0, 0, 3, 10, 10.7 } },
        { "upright, other way", { 3, 2e-10, -2e-10, 3, 9.6, 10.2 }, { 3, 0, 0, 3, 9.6, 10.2 } },
        { "quarter turn, columns", { -3e-9, 3, -3, -3e-9, 30.7, 8.4 }, { 0, 3, -3, 0, 30.7, 8.4 } },
    };
    std::vector<std::uint32_t> const opaque(16, 0xFFC08040);
    for (auto const& k : cases)
        for (bool nearest : { false, true }) {
            SCOPED_TRACE(k.name);
            SCOPED_TRACE(nearest);
            std::vector<std::uint32_t> turned(48 * 48, 0), unturned = turned;
            BlitPaint const paint { 1, 1, 1, 1, nearest, false };
            blit({ turned.data(), 48, 48, 48, 0, 0, 48, 48 }, { opaque.data(), 4, 4 }, k.turned, paint);
            blit({ unturned.data(), 48, 48, 48, 0, 0, 48, 48 }, { opaque.data(), 4, 4 }, k.unturned, paint);
            std::vector<bool> touched, touchedUnturned;
            for (std::size_t i = 0; i < turned.size(); ++i) {
                touched.push_back(turned[i] != 0);
                touchedUnturned.push_back(unturned[i] != 0);
            }
            EXPECT_EQ(touched, touchedUnturned);
        }
}

// A picture wider than 32767 pixels, whose positions in 16.16 fixed point pass
// 2^31, draws a patch near its far end exactly as a picture of the patch and
// its clear border alone does, placed where the patch lands: the exact
// matrix keeps every position the same less the columns left out.
TEST(SpanBlitTests, FarColumnsOfAVeryWidePictureDrawAsTheirPatchAlone)
{
    int const wide = 40000, height = 6, skipped = 39979, narrow = 12;
    std::vector<std::uint32_t> whole(static_cast<std::size_t>(wide) * height, 0), patch(static_cast<std::size_t>(narrow) * height, 0);
    for (int y = 1; y < height - 1; ++y)
        for (int x = 1; x < narrow - 1; ++x) {
            std::uint32_t const a = static_cast<std::uint32_t>(90 + ((x * 37 + y * 61) % 166));
            std::uint32_t const pixel = (a << 24) | ((a * x / narrow) << 16) | ((a * y / height) << 8) | (a / 3);
            patch[static_cast<std::size_t>((y * narrow) + x)] = pixel;
            whole[static_cast<std::size_t>((y * wide) + skipped + x)] = pixel;
        }
    // Turned 45 degrees at scale √½: the matrix, its inverse and every position are exact.
    double const tx = 8.25, ty = 6.5;
    BlitMatrix const small { 0.5, 0.5, -0.5, 0.5, tx, ty }, far { 0.5, 0.5, -0.5, 0.5, tx - (0.5 * skipped), ty - (0.5 * skipped) };
    for (bool nearest : { false, true })
        for (bool boxed : { false, true }) {
            SCOPED_TRACE(nearest);
            SCOPED_TRACE(boxed);
            PixelSource wideSource { whole.data(), wide, height }, patchSource { patch.data(), narrow, height };
            if (boxed) {
                clearBorders(wideSource);
                clearBorders(patchSource);
            }
            BlitPaint const paint { 0.9f, 0.7f, 1, 0.8f, nearest, false };
            std::vector<std::uint32_t> expected(24 * 24, 0xFF304050), drawn = expected;
            blit({ expected.data(), 24, 24, 24, 0, 0, 24, 24 }, patchSource, small, paint);
            blit({ drawn.data(), 24, 24, 24, 0, 0, 24, 24 }, wideSource, far, paint);
            EXPECT_NE(expected, std::vector<std::uint32_t>(24 * 24, 0xFF304050));
            EXPECT_EQ(drawn, expected);
        }
}

// Where the processor draws filtered pictures, and enlarged upright ones
// drawn nearest, eight pixels at a time (as the pinned frames above are then
// drawn), four at a time draws the same frames: turned and upright, rows long
// enough for many groups of eight, partly past the picture's edges and cut by
// the frame's clip at eight places in a row, so upright rows end with every
// number of pixels left after their groups, in every kind of paint, from a
// picture with colours above their alpha too (whose sums carry into the next
// channel), from an opaque one (whose enlarged rows repeat the row above), and
// from pictures one, two and five columns wide, whose pairs of columns are
// all one pair and whose groups of columns read past the picture's row; and
// with each picture's edges repeated, which lets turned rows take eight at a
// time right to its edges.
TEST(SpanBlitTests, EightPixelsAtATimeDrawWhatFourDo)
{
    if (!wideLanesAvailable())
        GTEST_SKIP() << "no lanes for eight pixels here";
    auto turned = [](double angle, double sx, double sy, double tx, double ty) {
        return BlitMatrix { std::cos(angle) * sx, std::sin(angle) * sx, -std::sin(angle) * sy, std::cos(angle) * sy, tx, ty };
    };
    struct Case {
        char const* name;
        BlitMatrix matrix;
        BlitPaint paint;
        // Of the picture's columns from the eighth on.
        int columns = 20;
    };
    std::vector<Case> const cases {
        { "turned 20 degrees, enlarged, plain", turned(0.349, 4.5, 4.5, 30.3, 2.6), { 1, 1, 1, 1, false, false } },
        { "turned 135 degrees, tinted", turned(2.356, 3.7, 3.1, 70.9, 40.2), { 0.9f, 0.75f, 1, 0.6f, false, false } },
        { "turned -60 degrees, additive", turned(-1.047, 3.2, 4.1, 10.4, 60.7), { 0.8f, 1, 0.7f, 0.9f, false, true } },
        { "sheared, plain additive", { 4.1, 0.6, -0.9, 3.3, 5.2, 4.9 }, { 1, 1, 1, 1, false, true } },
        { "turned a little, reduced", turned(0.05, 0.8, 0.8, 40.5, 30.25), { 1, 1, 1, 0.5f, false, false } },
        { "past the frame's edges", turned(0.6, 6, 6, 60.5, -30.5), { 0.9f, 0.75f, 1, 0.6f, false, false } },
        { "upright enlarged, tinted", { 1.37, 0, 0, 1.37, 70.3, 7.8 }, { 0.9f, 0.75f, 1, 0.6f, false, false } },
        { "upright reduced, plain", { 0.61, 0, 0, 0.61, 80.45, 31.2 }, { 1, 1, 1, 1, false, false } },
        { "upright mirrored, additive", { -1.5, 0, 0, 1.2, 100.2, 3.9 }, { 0.8f, 1, 0.7f, 0.9f, false, true } },
        { "upright flipped, plain additive", { 2.1, 0, 0, -1.8, 60.5, 60.7 }, { 1, 1, 1, 1, false, true } },
        { "upright across the frame, tinted", { 4.1, 0, 0, 3.3, 10.2, 4.9 }, { 0.5f, 0.9f, 0.8f, 0.7f, false, false } },
        { "upright one column wide, tinted", { 3.3, 0, 0, 2.2, 60.4, 10.7 }, { 0.9f, 0.75f, 1, 0.6f, false, false }, 1 },
        { "upright two columns wide, additive", { 5.1, 0, 0, 1.9, 70.2, 20.3 }, { 0.8f, 1, 0.7f, 0.9f, false, true }, 2 },
        { "upright nearest enlarged, tinted", { 3.5, 0, 0, 3.5, 20.25, 1.75 }, { 0.9f, 0.75f, 1, 0.6f, true, false } },
        { "upright nearest enlarged, plain", { 2, 0, 0, 2.5, 30, 20 }, { 1, 1, 1, 1, true, false } },
        { "upright nearest enlarged, additive", { 2.6, 0, 0, 1.9, 11.1, 22.2 }, { 0.8f, 1, 0.7f, 0.9f, true, true } },
        { "upright nearest reduced, plain", { 0.7, 0, 0, 0.7, 40.3, 30.1 }, { 1, 1, 1, 1, true, false } },
        { "upright nearest mirrored, tinted", { -2.2, 0, 0, 2.2, 90.5, 10.5 }, { 0.9f, 0.75f, 1, 0.6f, true, false } },
        { "upright nearest one column wide, tinted", { 6, 0, 0, 3, 40.4, 10.7 }, { 0.9f, 0.75f, 1, 0.6f, true, false }, 1 },
        { "upright nearest five columns wide, plain", { 7, 0, 0, 7, 30.2, 5.5 }, { 1, 1, 1, 1, true, false }, 5 },
    };
    auto picture = patchPicture();
    auto overbright = picture, opaque = picture;
    for (auto& pixel : overbright)
        pixel |= pixel == 0 ? 0 : 0x00C0A0E0u;
    for (auto& pixel : opaque)
        pixel |= 0xFF000000u;
    int const width = 96, height = 80;
    std::vector<std::uint32_t> background(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < background.size(); ++i)
        background[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0xFF000000u;
    for (auto const& k : cases)
        for (bool boxed : { false, true })
            for (bool padded : { false, true })
                for (auto const* pixels : { &picture, &overbright, &opaque })
                    for (int clipRight = width - 12; clipRight < width - 4; ++clipRight) {
                        SCOPED_TRACE(k.name);
                        SCOPED_TRACE(boxed);
                        SCOPED_TRACE(padded ? "edges repeated" : "as it is");
                        SCOPED_TRACE(pixels == &overbright ? "overbright" : (pixels == &opaque ? "opaque" : "premultiplied"));
                        SCOPED_TRACE(clipRight);
                        std::vector<std::uint32_t> drawn;
                        for (int y = 0, first = k.columns < 20 ? 8 : 0; y < 14; ++y)
                            drawn.insert(drawn.end(), pixels->begin() + (y * 20) + first, pixels->begin() + (y * 20) + first + k.columns);
                        PixelSource source { drawn.data(), k.columns, 14 };
                        if (boxed)
                            clearBorders(source);
                        std::vector<std::uint32_t> edges;
                        if (padded)
                            padEdges(source, edges);
                        auto const both = drawnBothWays(background, { nullptr, width, width, height, 3, 2, clipRight, height - 1 }, source, k.matrix, k.paint);
                        EXPECT_NE(both.eights, background);
                        EXPECT_EQ(both.eights, both.fours);
                    }
}

// A row's last one to seven pixels drawn with the group of eight before them,
// and rows of nine to sixteen drawn as two groups that overlap, draw what four
// at a time does, each length ending at the frame's last pixel (nothing past
// it may be read or written), in every filtered paint, and where colours
// exceed their alpha, which shows how each pixel is summed.
TEST(SpanBlitTests, LastPixelsOfARowDrawWhatFourAtATimeDo)
{
    if (!wideLanesAvailable())
        GTEST_SKIP() << "no lanes for eight pixels here";
    struct Case {
        char const* name;
        BlitPaint paint;
    };
    std::vector<Case> const cases {
        { "plain", { 1, 1, 1, 1, false, false } },
        { "tinted", { 0.9f, 0.75f, 1, 0.6f, false, false } },
        { "additive", { 0.8f, 1, 0.7f, 0.9f, false, true } },
    };
    // Pictures wide enough that every row drawn lies inside them by far.
    int const side = 48;
    std::vector<std::uint32_t> premultiplied(side * side), brighter(side * side);
    for (int i = 0; i < side * side; ++i) {
        std::uint32_t const a = static_cast<std::uint32_t>((i * 53) % 256);
        premultiplied[static_cast<std::size_t>(i)] = (a << 24) | ((a * 3 / 4) << 16) | ((a * ((i * 7) % 256) / 255) << 8) | (a / 2);
        brighter[static_cast<std::size_t>(i)] = (a / 4 << 24) | (static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF);
    }
    BlitMatrix const matrix { 1.1 * std::cos(0.1), 1.1 * std::sin(0.1), -1.1 * std::sin(0.1), 1.1 * std::cos(0.1), -6.3, -8.6 };
    int const width = 24, height = 16;
    std::vector<std::uint32_t> background(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < background.size(); ++i)
        background[i] = static_cast<std::uint32_t>(i * 2246822519u) | 0xFF000000u;
    for (auto const& k : cases)
        for (auto const* picture : { &premultiplied, &brighter })
            for (int length = 1; length <= 17; ++length) {
                SCOPED_TRACE(k.name);
                SCOPED_TRACE(picture == &brighter ? "colours above alpha" : "premultiplied");
                SCOPED_TRACE(length);
                auto const both = drawnBothWays(background, { nullptr, width, width, height, width - length, 0, width, height }, { picture->data(), side, side },
                    matrix, k.paint);
                EXPECT_NE(both.eights, background);
                EXPECT_EQ(both.eights, both.fours);
            }
}
