/*
 * Checks the painted looks at two levels. The first tests run whole icons through apply and
 * compare bytes: which input is left alone, whether results repeat and where paint may land. The
 * later ones call single steps such as neon, snowCap and drawLeaf on a Canvas or Layer and probe
 * chosen pixels, whose colours are fractions from 0 to 1. Both use row-by-row storage with row 0
 * at the top, so a pixel's index is y * side + x.
 */
#include "TavraKit/IconThemeArt.hpp"

#include "IconTestArt.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;
using namespace tavras::IconThemeArt;
using Base = IconStyle::Base;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The bases that apply changes; they match the ones isThemed accepts.
std::vector<Base> const looks { Base::frost, Base::neon, Base::ink, Base::blossom, Base::glow, Base::autumn };

// Paints an opaque square on a clear canvas, with from and to both included: 10 to 12 gives 3 by 3
// pixels. At alpha 255 the plain colour is also the premultiplied one.
Bytes filled(int side, int from, int to, std::array<std::uint8_t, 3> colour)
{
    Bytes bytes(static_cast<std::size_t>(side * side * 4), 0);
    for (int y = from; y <= to; ++y) {
        for (int x = from; x <= to; ++x) {
            auto* p = bytes.data() + 4 * (y * side + x);
            p[0] = colour[0];
            p[1] = colour[1];
            p[2] = colour[2];
            p[3] = 255;
        }
    }
    return bytes;
}

// Takes the bytes by value, so the caller's icon stays untouched and can be compared with the
// result.
Bytes applied(Base base, Bytes bytes, int side)
{
    IconThemeArt::apply(base, bytes, side);
    return bytes;
}

}

// Unsuitable input must come back byte for byte. That covers a clear icon, one with solid pixels
// in too few rows, a side of 7 even when fully solid, and a length other than side * side * 4:
// side 32 needs 4096 bytes, so 4095 is refused, as is side 31.
TEST(IconThemeArt, LeavesWhatItCannotDraw)
{
    Bytes const clear1024(1024 * 1024 * 4, 0);
    Bytes const tiny = filled(32, 10, 12, { 200, 40, 40 });
    Bytes const seven = filled(7, 0, 6, { 200, 40, 40 });
    Bytes const icon = test::drawTestIcon(test::TestIcon::square, 32);
    Bytes const short1 = Bytes(icon.begin(), icon.end() - 1);
    struct Case {
        char const* name;
        Bytes bytes;
        int side;
    };
    for (auto const& c : std::vector<Case> {
             { "clear 1024", clear1024, 1024 },
             { "solid pixels span three rows", tiny, 32 },
             { "side 7", seven, 7 },
             { "one byte short", short1, 32 },
             { "side disagrees with length", icon, 31 },
         }) {
        for (auto base : looks) {
            SCOPED_TRACE(std::string(c.name) + " " + std::string(platform::rawValue(base)));
            EXPECT_TRUE(applied(base, c.bytes, c.side) == c.bytes);
        }
    }
    // These bases are not painted here, so even a valid icon passes through unchanged.
    for (auto base : { Base::original, Base::dark, Base::monochrome, Base::pixel })
        EXPECT_EQ(applied(base, icon, 32), icon) << platform::rawValue(base);
}

TEST(IconThemeArt, LooksChangeTheIconAndRepeatExactly)
{
    Bytes const icon = test::drawTestIcon(test::TestIcon::notched, 96);
    for (auto base : looks) {
        SCOPED_TRACE(platform::rawValue(base));
        auto const once = applied(base, icon, 96);
        EXPECT_NE(once, icon);
        // Any randomness in a look has to be repeatable, since two runs on the same icon must
        // agree in each byte.
        EXPECT_EQ(applied(base, icon, 96), once);
        for (std::size_t i = 0; i < once.size(); i += 4)
            ASSERT_LE(std::max({ once[i], once[i + 1], once[i + 2] }), once[i + 3]);
    }
}

TEST(IconThemeArt, WhereLooksPaintOutsideTheIcon)
{
    // The grey square covers 80 of 128 pixels, leaving 24 clear on each side for glows or frost to
    // spread into. A single pixel there with alpha above 0 counts as painting outside.
    int const side = 128;
    Bytes const icon = filled(side, 24, 103, { 120, 120, 120 });
    auto const clearOutside = [&](Bytes const& out) {
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                bool const inside = x >= 24 && x <= 103 && y >= 24 && y <= 103;
                if (!inside && out[static_cast<std::size_t>(4 * (y * side + x) + 3)] > 0)
                    return false;
            }
        }
        return true;
    };
    struct Case {
        Base base;
        bool staysInside;
    };
    for (auto const& c : std::vector<Case> { { Base::ink, true }, { Base::neon, false }, { Base::glow, false }, { Base::frost, false } }) {
        SCOPED_TRACE(platform::rawValue(c.base));
        EXPECT_EQ(clearOutside(applied(c.base, icon, side)), c.staysInside);
    }
}

// Grey has no hue to keep, so its edges turn cyan, while a red body gives light red edges. Away
// from the edges the body must go dark, even from a bright 200 grey.
TEST(IconThemeArt, NeonEdgesAreCyanOnGreyAndKeepAHue)
{
    int const side = 200;
    struct Case {
        char const* name;
        std::array<std::uint8_t, 3> body, stripe;
        Colour expected;
    };
    for (auto const& c : std::vector<Case> {
             { "grey", { 200, 200, 200 }, { 0, 0, 0 }, { 0.45, 0.95, 1.0 } },
             { "red", { 230, 20, 20 }, { 0, 0, 0 }, { 1.0, 0.28, 0.28 } },
         }) {
        SCOPED_TRACE(c.name);
        Bytes bytes = filled(side, 10, 189, c.body);
        // A black stripe well inside: its sides are edges away from the tubes,
        // and the row just above it holds the body's colour.
        for (int y = 90; y < 110; ++y) {
            for (int x = 60; x < 140; ++x) {
                auto* p = bytes.data() + 4 * (y * side + x);
                p[0] = c.stripe[0];
                p[1] = c.stripe[1];
                p[2] = c.stripe[2];
            }
        }
        auto canvas = Canvas::fromBytes(bytes, side);
        neon(canvas, *canvas.shape());
        // Row 89 is the last body row before the stripe, and column 100 is halfway along it, far
        // from the stripe's ends.
        Colour const edge = canvas.colours[static_cast<std::size_t>(89 * side + 100)];
        EXPECT_NEAR(edge.r, c.expected.r, 0.03);
        EXPECT_NEAR(edge.g, c.expected.g, 0.03);
        EXPECT_NEAR(edge.b, c.expected.b, 0.03);
        // Row 50 lies 40 rows from both the icon's top at 10 and the stripe at 90, so edge light
        // should not reach it.
        Colour const body = canvas.colours[static_cast<std::size_t>(50 * side + 100)];
        EXPECT_LT(luma(body), 0.25);
    }
}

TEST(IconThemeArt, SnowCapFollowsTheDripsAndTheLeafSitsInTheCorner)
{
    int const side = 200;
    auto canvas = Canvas::fromBytes(filled(side, 0, side - 1, { 0, 0, 0 }), side);
    auto const shape = *canvas.shape();
    snowCap(canvas, shape);
    // Counts snow down one column from the top. The icon is black, so red above 0.3 means snow,
    // and the count stops at the first darker pixel. A u of 0.3 gives column 59, as 0.3 * 199 is
    // cut to a whole number.
    auto const snowRows = [&](double u) {
        int const x = static_cast<int>(u * (side - 1));
        int rows = 0;
        while (rows < side && canvas.colours[static_cast<std::size_t>(rows * side + x)].r > 0.3)
            ++rows;
        return rows;
    };
    // Cut by the canvas at the top: the first row is already snow.
    EXPECT_GT(canvas.colours[100].r, 0.5);
    // The drips at 0.3 and 0.68 must hang lower than the columns on either side, which a cap of
    // even depth would fail.
    EXPECT_GT(snowRows(0.3), snowRows(0.25) + 6);
    EXPECT_GT(snowRows(0.3), snowRows(0.35) + 6);
    EXPECT_GT(snowRows(0.68), snowRows(0.64) + 3);
    EXPECT_GT(snowRows(0.68), snowRows(0.72) + 6);

    auto leaf = Layer::blank(side);
    double const size = shape.size();
    Point const centre { shape.maxX - 0.16 * size, shape.maxY - 0.16 * size };
    drawLeaf(leaf, centre, 0.19 * size, -0.45);
    EXPECT_GT(leaf.alpha[static_cast<std::size_t>(static_cast<int>(centre.second) * side + static_cast<int>(centre.first))], 0.99);
    // The mean position weighted by alpha shows whether the turned leaf is centred on the
    // requested point. The tolerance scales with the size given to drawLeaf and is looser
    // vertically.
    double sumX = 0, sumY = 0, total = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            double const a = leaf.alpha[static_cast<std::size_t>(y * side + x)];
            sumX += a * x;
            sumY += a * y;
            total += a;
        }
    }
    EXPECT_NEAR(sumX / total, centre.first, 0.1 * 0.19 * size);
    EXPECT_NEAR(sumY / total, centre.second, 0.15 * 0.19 * size);
    EXPECT_EQ(leaf.alpha[0], 0);
}

TEST(IconThemeArt, MapleLeafIsMirrored)
{
    auto const& leaf = mapleLeaf();
    EXPECT_EQ(leaf[0], (Point { 0, -1 }));
    EXPECT_EQ(leaf[1], (Point { 0.12, -0.6 }));
    EXPECT_EQ(leaf[11], (Point { 0.05, 0.86 }));
    EXPECT_EQ(leaf[12], (Point { -0.05, 0.86 }));
    EXPECT_EQ(leaf[22], (Point { -0.12, -0.6 }));
    // Point 0 lies on the axis and point i pairs with 23 - i, so 1 goes with 22 and 11 with 12.
    // Exact equality holds because mirroring only flips a sign.
    for (std::size_t i = 1; i <= 11; ++i)
        EXPECT_EQ(leaf[23 - i], (Point { -leaf[i].first, leaf[i].second })) << i;
}

TEST(IconThemeArt, FlowersAndPetalsStayInTheirBoxes)
{
    auto layer = Layer::blank(64);
    drawFlower(layer, { 20, 20 }, 10, -0.2);
    drawPetal(layer, { 50, 50 }, 8, 2.1);
    // This flower lies wholly off the layer, so it must draw nothing and wrap into no other row.
    drawFlower(layer, { -30, 200 }, 10, 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Distances use pixel centres, hence the 0.5. The flower may reach 1.15 times its 10
            // and the petal 1.2 times its 8, plus one pixel of slack, so the flower gets columns 7
            // to 32.
            bool const inFlower = std::abs(x + 0.5 - 20) <= 11.5 + 1 && std::abs(y + 0.5 - 20) <= 11.5 + 1;
            bool const inPetal = std::abs(x + 0.5 - 50) <= 9.6 + 1 && std::abs(y + 0.5 - 50) <= 9.6 + 1;
            if (!inFlower && !inPetal) {
                ASSERT_EQ(layer.alpha[static_cast<std::size_t>(y * 64 + x)], 0) << x << "," << y;
            }
        }
    }
    // The eye and a stamen.
    EXPECT_EQ(layer.colours[static_cast<std::size_t>(20 * 64 + 20)], (Colour { 0.885, 0.405, 0.585 }));
    EXPECT_GT(layer.alpha[static_cast<std::size_t>(26 * 64 + 20)], 0.9);
}
