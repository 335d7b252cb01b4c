/*
 * Checks the arithmetic that turns a screen's frame, its visible frame and a calibration into the
 * place of the Dock's icons and glass. The formulas for reserve, glass and row length come first,
 * then iconSize as the inverse of the reserve. Layout builds on these: it finds the edge from the
 * gaps between the two frames, settles a tile size, shrinks it when the contents are too long, and
 * places row and glass. The expected numbers are written out for two calibrations, so a change to
 * a calibration shows up here as well as a change to a formula.
 */
#include "TavraKit/DockGeometry.hpp"
#include "TavraKit/Walkway.hpp"

#include "TestSupport/DockRectExpect.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace tavras;
using tavras::test::expectNear;

namespace {

// NaN compares unequal to everything, itself included, so results that carry it are checked with
// std::isnan and not with EXPECT_EQ.
double const undefinedNumber = std::numeric_limits<double>::quiet_NaN();
auto const& old = DockCalibration::macOS26;
auto const& next = DockCalibration::macOS27;

}

TEST(DockGeometry, ReservedHeightsGlassAndRowsOfTheWorkedSizes)
{
    struct Case {
        char const* name;
        DockCalibration calibration;
        // The number in a reserved or glass field is the tile size asked for. The row holds the
        // contents { 10, 1 } at size 48, and fit1512 is the longest row at size 48 on a screen
        // 1512 long.
        double reserved48, reserved36, reserved10, glass48, row10and1, fit1512;
    };
    Case const cases[] = {
        { "26", old, 74, 56, 36, 67, 558, 1431.6848 },
        { "27", next, 74, 56, 36, 68, 543.322, 1416.4832 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockGeometry::reservedHeight(48, c.calibration), c.reserved48);
        EXPECT_EQ(DockGeometry::reservedHeight(36, c.calibration), c.reserved36);
        // Small sizes meet a floor: 10 reserves 36, the same as a size of 16 does in the request
        // cases further down.
        EXPECT_EQ(DockGeometry::reservedHeight(10, c.calibration), c.reserved10);
        // Half a point less than 48 takes 3.5 points off the reserve, 70.5 against 74, while from
        // 48 to 74 it grows one for one, up to 100. An inverse built on one straight line would
        // miss this step.
        EXPECT_EQ(DockGeometry::reservedHeight(47.5, c.calibration), 70.5);
        EXPECT_EQ(DockGeometry::glassThickness(48, c.calibration), c.glass48);
        EXPECT_NEAR(DockGeometry::rowLength(48, { 10, 1 }, c.calibration), c.row10and1, 1e-9);
        EXPECT_NEAR(DockGeometry::maxLength(1512, 48, c.calibration), c.fit1512, 1e-9);
        // Nothing is clamped: a small screen gives a negative longest row.
        EXPECT_LT(DockGeometry::maxLength(10, 48, c.calibration), 0);
    }
    // A row can never be longer than the screen it sits on.
    DockCalibration generous = next;
    // The struct is a copy, so the shared calibration keeps its own value. With 1000 the computed
    // length passes the 500 of the screen, and the result must be cut to 500.
    generous.fitPoints = 1000;
    EXPECT_EQ(DockGeometry::maxLength(500, 48, generous), 500);
    // An empty row still has its two ends.
    EXPECT_EQ(DockGeometry::rowLength(48, {}, old), 14);
    // This calibration gives the ends of the row no length, so nothing remains of an empty one.
    EXPECT_EQ(DockGeometry::rowLength(48, {}, next), 0);
}

TEST(DockGeometry, IconSizeInvertsTheReserveByBisection)
{
    struct Case {
        double reserved;
        double size;
        // Zero asks for the exact floor of 16. Sizes found by bisection get 1e-10, since halving
        // an interval approaches the answer without having to hit it.
        double tolerance;
    };
    Case const cases[] = {
        { 74, 48, 1e-10 },
        { 56, 36, 1e-10 },
        { 70.5, 47.5, 1e-10 },
        { 100, 74, 1e-10 },
        { 30, 16, 0 },
        { 0, 16, 0 },
        { -40, 16, 0 },
    };
    // Each reserve must give the same size under both calibrations, as their reserves agree in the
    // test above.
    for (auto const& preset : { old, next }) {
        for (auto const& c : cases) {
            SCOPED_TRACE(c.reserved);
            double const size = DockGeometry::iconSize(c.reserved, preset);
            EXPECT_NEAR(size, c.size, c.tolerance);
            // A size found by bisection may not need more than the reserve it came from. The floor
            // is exempt: a reserve of 30 or 0 answers 16, and 16 itself needs 36.
            if (c.size > 16) {
                EXPECT_LE(DockGeometry::reservedHeight(size, preset), c.reserved);
            }
        }
    }
    // The reserve of 74 belongs to 48 itself: the bisection stops just below it.
    EXPECT_LT(DockGeometry::iconSize(74, old), 48);
    // NaN and infinity come back as they went in; neither gives a bisection a usable upper end.
    EXPECT_TRUE(std::isnan(DockGeometry::iconSize(undefinedNumber, old)));
    EXPECT_EQ(DockGeometry::iconSize(std::numeric_limits<double>::infinity(), old), std::numeric_limits<double>::infinity());
}

TEST(DockGeometry, LayoutPlacesRowAndGlassAtTheReservedEdge)
{
    // y grows upwards, so a Dock at the bottom leaves a visible frame that starts at y 74. That
    // frame ends at 74 + 875 = 949, and the 33 points left above it must not be taken for the
    // Dock's.
    DockRect const frame { 0, 0, 1512, 982 };
    struct Case {
        char const* name;
        DockCalibration calibration;
        DockRect visible;
        // Set to another edge than the expected one in each case, so the test fails if the setting
        // wins over the measured gap.
        DockOrientation configured;
        DockLayout layout;
    };
    // In the case "bottom 27" the gap of 74 gives size 48 and a row of 543.322, which starts half
    // its length, 271.661, left of the middle at 756. The glass reaches 8.5 further at both ends:
    // 543.322 + 17 = 560.322. Under the other calibration glass and row are equally long. On the
    // right edge the gap is 1512 - 1438 = 74, and positions count back from 1512.
    Case const cases[] = {
        { "bottom 26", old, { 0, 74, 1512, 875 }, DockOrientation::left,
            { DockOrientation::bottom, 48, { 477, 10, 558, 68 }, { 477, 6, 558, 67, 23, DockOrientation::bottom }, 74 } },
        { "bottom 27", next, { 0, 74, 1512, 875 }, DockOrientation::right,
            { DockOrientation::bottom, 48, { 756 - 271.661, 5, 543.322, 68 }, { 756 - 271.661 - 8.5, 5, 560.322, 68, 23, DockOrientation::bottom }, 74 } },
        // The side rows centre on the visible frame.
        { "left 26", old, { 74, 0, 1438, 949 }, DockOrientation::bottom,
            { DockOrientation::left, 48, { 10, 474.5 - 279, 68, 558 }, { 6, 474.5 - 279, 67, 558, 23, DockOrientation::left }, 74 } },
        { "right 27", next, { 0, 0, 1438, 949 }, DockOrientation::bottom,
            { DockOrientation::right, 48, { 1512 - 5 - 68, 474.5 - 271.661, 68, 543.322 },
                { 1512 - 68 - 5, 474.5 - 271.661 - 8.5, 68, 560.322, 23, DockOrientation::right }, 74 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The request of 48 reserves exactly the measured 74 and is kept as it is. A size taken
        // from the bisection would end just below 48, and the exact comparison of tileSize would
        // fail.
        auto const layout = DockGeometry::layout(frame, c.visible, DockContents { 10, 1 }, 48, c.configured, false, c.calibration);
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->orientation, c.layout.orientation);
        EXPECT_EQ(layout->tileSize, c.layout.tileSize);
        expectNear(layout->iconRow, c.layout.iconRow);
        expectNear(layout->glass, c.layout.glass);
        EXPECT_EQ(layout->reservedThickness, c.layout.reservedThickness);
    }
}

TEST(DockGeometry, LayoutChoosesTheEdgeOfTheLargestGap)
{
    DockRect const frame { 0, 0, 1440, 900 };
    struct Case {
        char const* name;
        double bottom, left, right;
        std::optional<DockOrientation> edge;
    };
    // On a tie bottom goes before left, and left before right. A gap has to be above 8 to count,
    // so three gaps of 8 give no layout and 8.01 gives one.
    Case const cases[] = {
        { "bottom only", 60, 0, 0, DockOrientation::bottom },
        { "bottom equals left", 60, 60, 0, DockOrientation::bottom },
        { "left equals right above bottom", 10, 60, 60, DockOrientation::left },
        { "right strictly largest", 10, 59, 60, DockOrientation::right },
        { "left strictly largest", 0, 60, 20, DockOrientation::left },
        { "all at 8 reserve nothing", 8, 8, 8, std::nullopt },
        { "just above 8", 8.01, 0, 0, DockOrientation::bottom },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The visible frame ends at 875 whatever the bottom gap is, which leaves 25 points free at
        // the top. The case with 8 on all three edges still expects no layout, so the top gap
        // doesn't count.
        DockRect const visible { c.left, c.bottom, 1440 - c.left - c.right, 875 - c.bottom };
        auto const layout = DockGeometry::layout(frame, visible, std::nullopt, std::nullopt, DockOrientation::right, false, next);
        ASSERT_EQ(layout.has_value(), c.edge.has_value());
        if (layout) {
            EXPECT_EQ(layout->orientation, *c.edge);
        }
    }
}

TEST(DockGeometry, LayoutIconSizeFromRequestReserveAndFit)
{
    DockRect const frame { 0, 0, 1512, 982 };
    DockRect const reserving74 { 0, 74, 1512, 875 };
    // Equal frames mean that no edge is reserved, so a layout can come only from revealed together
    // with a request.
    DockRect const reservingNothing = frame;
    struct Case {
        char const* name;
        DockRect visible;
        std::optional<double> requested;
        bool revealed;
        std::optional<double> size;
        double tolerance;
        std::optional<double> reserved;
    };
    // A request of 48 reserves 74. Against a measured 74.9 it is 0.9 off and stays exactly 48;
    // against 75.1 it is 1.1 off, and the size comes from the reserve instead, 49.1. Where nothing
    // is reserved, the request is held between 16 and 128 and the reserve is worked out from the
    // result, 128 giving 154.
    Case const cases[] = {
        { "the reserve alone", reserving74, std::nullopt, false, 48, 1e-10, 74 },
        { "no request counts as none", reserving74, 0, false, 48, 1e-10, 74 },
        { "a negative request counts as none", reserving74, -30, false, 48, 1e-10, 74 },
        { "an undefined request counts as none", reserving74, undefinedNumber, false, 48, 1e-10, 74 },
        { "a request within 1 point of the reserve stays", { 0, 74.9, 1512, 875 }, 48, false, 48, 0, 74.9 },
        { "the measured screen wins over the request", { 0, 75.1, 1512, 875 }, 48, false, 49.1, 1e-10, 75.1 },
        { "the measured screen wins over a far request", reserving74, 64, false, 48, 1e-10, 74 },
        { "nothing reserved and not revealed", reservingNothing, 48, false, std::nullopt, 0, std::nullopt },
        { "revealed without a request", reservingNothing, std::nullopt, true, std::nullopt, 0, std::nullopt },
        { "revealed with a request", reservingNothing, 48, true, 48, 0, 74 },
        { "200 counts as 128", reservingNothing, 200, true, 128, 0, 154 },
        { "10 counts as 16", reservingNothing, 10, true, 16, 0, 36 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const layout = DockGeometry::layout(frame, c.visible, std::nullopt, c.requested, DockOrientation::left, c.revealed, next);
        ASSERT_EQ(layout.has_value(), c.size.has_value());
        if (!layout)
            continue;
        EXPECT_NEAR(layout->tileSize, *c.size, c.tolerance);
        // Where there is a gap, the measured thickness is reported even if the size came from the
        // request: 74.9 stays 74.9 beside a size of 48, whose own reserve would be 74.
        EXPECT_NEAR(layout->reservedThickness, *c.reserved, 1e-9);
        // Without a reserve the configured edge holds.
        if (c.visible == reservingNothing) {
            EXPECT_EQ(layout->orientation, DockOrientation::left);
        }
    }
}

TEST(DockGeometry, ALongRowShrinksItsIconsToFit)
{
    DockRect const frame { 0, 0, 1440, 900 };
    DockContents const many { 40, 2 };
    // The frame is passed as the visible frame too, so nothing is reserved; revealed is true so
    // that the request of 128 still gives a layout to shrink.
    auto const layout = DockGeometry::layout(frame, frame, many, 128, DockOrientation::bottom, true, next);
    ASSERT_TRUE(layout);
    double const s = layout->tileSize;
    EXPECT_LT(s, 128);
    EXPECT_LE(DockGeometry::rowLength(s, many, next), DockGeometry::maxLength(1440, s, next));
    // A size a millionth larger must no longer fit. With the check above, this pins s to the
    // largest size that fits and not just to one that is small enough. The limit is asked anew
    // because it takes the tile size as well.
    EXPECT_GT(DockGeometry::rowLength(s + 1e-6, many, next), DockGeometry::maxLength(1440, s + 1e-6, next));
    // The row is as long as its contents and centred on the screen.
    EXPECT_NEAR(layout->iconRow.width, DockGeometry::rowLength(s, many, next), 1e-9);
    EXPECT_NEAR(layout->iconRow.midX(), 720, 1e-9);

    // Without contents the row takes the longest length that fits.
    auto const open = DockGeometry::layout(frame, frame, std::nullopt, 48, DockOrientation::bottom, true, next);
    ASSERT_TRUE(open);
    EXPECT_NEAR(open->iconRow.width, DockGeometry::maxLength(1440, 48, next), 1e-9);

    // Too many icons for any size: the bisection ends at its lower bound,
    // below the smallest requested size.
    auto const crowded = DockGeometry::layout(frame, frame, DockContents { 100000, 0 }, 48, DockOrientation::bottom, true, next);
    ASSERT_TRUE(crowded);
    EXPECT_EQ(crowded->tileSize, 1);
}

TEST(DockGeometry, DegenerateScreensStillAnswer)
{
    DockRect const empty {};
    EXPECT_FALSE(DockGeometry::layout(empty, empty, DockContents {}, 48, DockOrientation::bottom, false, old));
    // A revealed Dock on a screen of no size: the glass is what the formulas
    // give, a row of negative length included.
    auto const nothing = DockGeometry::layout(empty, empty, std::nullopt, 48, DockOrientation::bottom, true, old);
    ASSERT_TRUE(nothing);
    EXPECT_EQ(nothing->tileSize, 48);
    EXPECT_LT(nothing->iconRow.width, 0);
    auto const withIcons = DockGeometry::layout(empty, empty, DockContents { 3, 0 }, 48, DockOrientation::bottom, true, old);
    ASSERT_TRUE(withIcons);
    EXPECT_EQ(withIcons->tileSize, 1);

    DockRect const undefined { undefinedNumber, undefinedNumber, undefinedNumber, undefinedNumber };
    EXPECT_FALSE(DockGeometry::layout(undefined, undefined, std::nullopt, 48, DockOrientation::bottom, false, old));
    // Undefined gaps count as no reserve: unrevealed there is no layout, and revealed the
    // configured edge holds. The NaN is not replaced by a number but reaches the coordinates.
    auto const revealed = DockGeometry::layout(undefined, undefined, DockContents { 3, 0 }, 48, DockOrientation::right, true, old);
    ASSERT_TRUE(revealed);
    EXPECT_EQ(revealed->orientation, DockOrientation::right);
    EXPECT_TRUE(std::isnan(revealed->iconRow.minY));
}

TEST(DockGlass, LengthThicknessAndStretching)
{
    // At the bottom the length runs along x and the thickness along y. At a side the two swap, so
    // 400 and 68 change places in the left glass.
    DockGlass const bottom { 100, 5, 400, 68, 23, DockOrientation::bottom };
    EXPECT_EQ(bottom.length(), 400);
    EXPECT_EQ(bottom.thickness(), 68);
    EXPECT_EQ(bottom.maxX(), 500);
    DockGlass const left { 5, 100, 68, 400, 23, DockOrientation::left };
    EXPECT_EQ(left.length(), 400);
    EXPECT_EQ(left.thickness(), 68);

    struct Case {
        char const* name;
        DockGlass glass;
        std::vector<DockRect> over;
        DockGlass stretched;
    };
    // Only the extent along the glass grows. For the bottom glass, from 100 to 500, the rectangles
    // span 80 to 90 and 490 to 520, so it becomes 80 to 520, a length of 440. Their place across
    // the glass is ignored, and they needn't touch it: on the right, one at 600 to 601 stretches
    // 100 to 500 into a length of 501.
    Case const cases[] = {
        { "empty list", bottom, {}, bottom },
        { "bottom both ends", bottom, { { 80, 0, 10, 200 }, { 490, 50, 30, 1 } }, { 80, 5, 440, 68, 23, DockOrientation::bottom } },
        { "bottom inside", bottom, { { 200, 0, 10, 10 } }, bottom },
        { "left", left, { { 0, 90, 500, 20 }, { 0, 480, 1, 40 } }, { 5, 90, 68, 430, 23, DockOrientation::left } },
        { "right", { 1000, 100, 68, 400, 23, DockOrientation::right }, { { 0, 600, 1, 1 } }, { 1000, 100, 68, 501, 23, DockOrientation::right } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.glass.stretched(c.over), c.stretched);
    }
}

TEST(Walkway, ComparesFieldByField)
{
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Walkway { 10, 0, 100 }), (Walkway { 10, 0, 100 }));
    EXPECT_NE((Walkway { 10, 0, 100 }), (Walkway { 10, 0, 101 }));
}
