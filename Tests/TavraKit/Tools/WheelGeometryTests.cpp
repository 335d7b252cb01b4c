/*
 * Covers the arithmetic behind a radial menu: which slice a pointer offset selects, where the
 * wheel is placed and how its animations move. Angles start at straight up and grow clockwise, and
 * offsets have dy pointing up. Slice 0 is centred on the top, so selection, slice centres and
 * points on the circle all have to agree on that convention. The springs are separate from the
 * geometry and are checked against closed formulas for the step response.
 */
#include "TavraKit/Tools/WheelGeometry.hpp"
#include "TavraKit/Tools/WheelSpring.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace tavras;

namespace {

double const pi = std::numbers::pi;
double const notANumber = std::numeric_limits<double>::quiet_NaN();

// Sine gives dx and cosine dy, the reverse of the usual order, because 0 degrees is up rather than
// right. So at(90, 100) is about 100, 0.
WheelGeometry::Offset at(double degrees, double distance)
{
    double const a = degrees * pi / 180;
    return { distance * std::sin(a), distance * std::cos(a) };
}

}

TEST(WheelGeometry, Angles)
{
    EXPECT_DOUBLE_EQ(WheelGeometry::angle(0, 1), 0);
    EXPECT_DOUBLE_EQ(WheelGeometry::angle(1, 0), pi / 2);
    EXPECT_DOUBLE_EQ(WheelGeometry::angle(0, -1), pi);
    // The angle is wrapped into 0 to 2π, so left is 3π/2 and not the -π/2 that atan2 returns.
    EXPECT_DOUBLE_EQ(WheelGeometry::angle(-1, 0), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(WheelGeometry::angle(-1, 1), 7 * pi / 4);
    // With no slices there is nothing to divide the circle by, and the result is 0.
    EXPECT_EQ(WheelGeometry::centreAngle(3, 0), 0);
    EXPECT_DOUBLE_EQ(WheelGeometry::centreAngle(3, 4), 3 * pi / 2);
    auto const p = WheelGeometry::point(1, 4, 100);
    // A tolerance is needed because the cosine of a rounded π/2 isn't exactly 0.
    EXPECT_NEAR(p.dx, 100, 1e-12);
    EXPECT_NEAR(p.dy, 0, 1e-12);
    auto const q = WheelGeometry::point(0, 0, 50);
    EXPECT_EQ(q, (WheelGeometry::Offset { 0, 50 }));
    // Adds whole turns until the first angle is closest to the second, so an animation takes the
    // short way round. Here 0.1 becomes about 6.383, which is 0.183 from 6.2 instead of 6.1.
    EXPECT_DOUBLE_EQ(WheelGeometry::nearest(0.1, 6.2), 0.1 + 2 * pi);
    EXPECT_NEAR(WheelGeometry::nearest(6.2, 0.1), 6.2 - 2 * pi, 1e-12);
    EXPECT_DOUBLE_EQ(WheelGeometry::nearest(1, 1.5), 1);
    EXPECT_DOUBLE_EQ(WheelGeometry::nearest(10 * pi + 0.5, 0), 0.5);
}

TEST(WheelGeometry, Slices)
{
    struct Case {
        char const* name;
        WheelGeometry::Offset offset;
        int count;
        double deadZone;
        std::optional<int> slice;
    };
    // Each slice reaches half its width to both sides of its centre. With 4 slices the border is
    // at 45 degrees, between the 44 and 46 rows. With 8 it is at 337.5, so 337 still belongs to
    // slice 7, while 359 wraps round to slice 0. The edge of the dead zone selects nothing, and
    // there is no outer limit.
    for (auto const& c : std::vector<Case> {
             { "up", { 0, 100 }, 4, 20, 0 },
             { "right", { 100, 0 }, 4, 20, 1 },
             { "down", { 0, -100 }, 4, 20, 2 },
             { "left", { -100, 0 }, 4, 20, 3 },
             { "44 degrees", at(44, 100), 4, 20, 0 },
             { "46 degrees", at(46, 100), 4, 20, 1 },
             { "just left of up", at(359, 100), 4, 20, 0 },
             { "just left of up with 8", at(337, 100), 8, 20, 7 },
             { "one slice takes all", at(200, 100), 1, 20, 0 },
             { "on the dead zone", { 0, 20 }, 4, 20, std::nullopt },
             { "just outside it", { 0, 20.0001 }, 4, 20, 0 },
             { "far away still selects", { 1e6, 0 }, 4, 20, 1 },
             { "no slices", { 0, 100 }, 0, 20, std::nullopt },
             { "NaN offset", { notANumber, 100 }, 4, 20, std::nullopt },
             { "NaN dead zone", { 0, 100 }, 4, notANumber, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WheelGeometry::slice(c.offset.dx, c.offset.dy, c.count, c.deadZone), c.slice);
    }
    // A click, unlike mere pointing, also has to land within the outer radius, whose edge still
    // counts.
    EXPECT_EQ(WheelGeometry::clickedSlice(0, 100, 4, 20, 100), 0);
    EXPECT_EQ(WheelGeometry::clickedSlice(0, 100.001, 4, 20, 100), std::nullopt);
    EXPECT_EQ(WheelGeometry::clickedSlice(0, 20, 4, 20, 100), std::nullopt);
    EXPECT_EQ(WheelGeometry::clickedSlice(-60, 0, 4, 20, 100), 3);
    EXPECT_EQ(WheelGeometry::clickedSlice(0, 50, 4, 20, notANumber), std::nullopt);
}

TEST(WheelGeometry, LeavingAndKeepingOnScreen)
{
    EXPECT_FALSE(WheelGeometry::hasLeft(0, 160, 100));
    EXPECT_TRUE(WheelGeometry::hasLeft(0, 160.001, 100));
    // The pointer has left beyond 1.6 times the radius, measured as a straight distance: 96 and
    // 128 give exactly 160, which is still inside.
    EXPECT_FALSE(WheelGeometry::hasLeft(96, 128, 100));
    ScreenRect const room { 0, 0, 1000, 800 };
    EXPECT_EQ(WheelGeometry::centre(50, 400, 150, room), (ScreenRect::Point { 150, 400 }));
    EXPECT_EQ(WheelGeometry::centre(990, 790, 150, room), (ScreenRect::Point { 850, 650 }));
    // A wheel of radius 600 can't fit into 1000 by 800, so it is centred in the room instead of
    // being pushed against one edge.
    EXPECT_EQ(WheelGeometry::centre(50, 10, 600, room), (ScreenRect::Point { 500, 400 }));
    EXPECT_EQ(WheelGeometry::centre(50, 10, 150, { -1000, 100, 1000, 800 }), (ScreenRect::Point { -150, 250 }));
    // The size here is the full width, so 300 keeps the centre 150 from the edges.
    EXPECT_EQ(WheelPlacement::centre({ 5, 5 }, 300, room), (ScreenRect::Point { 150, 150 }));
    EXPECT_EQ(WheelPlacement::centre({ 500, 400 }, 300, room), (ScreenRect::Point { 500, 400 }));
    // A visible frame given with a negative size is read standardised.
    EXPECT_EQ(WheelPlacement::centre({ 5, 5 }, 300, { 1000, 800, -1000, -800 }), (ScreenRect::Point { 150, 150 }));
}

TEST(WheelSpring, NamedSpringsAndStepResponse)
{
    EXPECT_EQ(WheelSpring::opening, WheelSpring::critical(340));
    EXPECT_EQ(WheelSpring::hover, WheelSpring::critical(600));
    EXPECT_DOUBLE_EQ(WheelSpring::opening.dampingRatio(), 1);
    EXPECT_EQ(WheelSpring::opening.overshoot(), 0);
    EXPECT_EQ(WheelSpring::opening.value(0), 0);
    EXPECT_EQ(WheelSpring::opening.value(-1), 0);
    // Times before the start and NaN both give the resting value, so a bad clock reading can't
    // reach the drawing.
    EXPECT_EQ(WheelSpring::opening.value(notANumber), 0);
    EXPECT_NEAR(WheelSpring::opening.value(0.1), 0.5501, 1e-4);
    // Settling is found in steps of 1/240 second, which is why the expected times are whole
    // multiples of it.
    EXPECT_NEAR(WheelSpring::opening.settlingTime(0.01), 87.0 / 240, 1e-9);
    EXPECT_NEAR(WheelSpring::hover.settlingTime(0.01), 66.0 / 240, 1e-9);

    WheelSpring const bouncy { 100, 10, 1 };
    // The damping ratio is damping / (2 * sqrt(stiffness * mass)), here 10 / (2 * 10) = 0.5. A
    // ratio below 1 makes the spring swing past its target.
    EXPECT_DOUBLE_EQ(bouncy.dampingRatio(), 0.5);
    EXPECT_NEAR(bouncy.overshoot(), 0.163, 1e-3);
    // The peak of the step response is the overshoot above 1, at π/ωd.
    double const peak = pi / (10 * std::sqrt(0.75));
    EXPECT_NEAR(bouncy.value(peak) - 1, bouncy.overshoot(), 1e-12);
    WheelSpring const slow { 100, 40, 1 };
    EXPECT_EQ(slow.overshoot(), 0);
    // The ratio is 2, yet the value expected is that of critical damping, 1 - (1 + ωt) * exp(-ωt),
    // with ω = 10 and t = 0.2.
    EXPECT_DOUBLE_EQ(slow.value(0.2), 1 - 3 * std::exp(-2.0));
    // Never settles: reports about three seconds; never below one step.
    WheelSpring const undamped { 100, 0, 1 };
    EXPECT_NEAR(undamped.settlingTime(0.01), 3, 1.0 / 240 + 1e-9);
    // A tolerance of 2 is already met at the start, where the distance to the target is 1, and one
    // step is still reported.
    EXPECT_NEAR(WheelSpring::opening.settlingTime(2), 1.0 / 240, 1e-12);
}
