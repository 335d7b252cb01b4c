#include "TavraKit/LidFoldLook.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>

using namespace tavras;

namespace {

double const notANumber = std::numeric_limits<double>::quiet_NaN();
double const infinity = std::numeric_limits<double>::infinity();

}

TEST(LidFoldLook, ValidatedClampsAndReplacesNonFiniteFields)
{
    EXPECT_EQ((LidFoldLook { 40, -1, notANumber, 2 }).validated(), (LidFoldLook { 28, 0, 0.55, 1 }));
    EXPECT_EQ((LidFoldLook { 3, infinity, 0.2, -infinity }).validated(), (LidFoldLook { 8, 0.8, 0.2, 0.35 }));
    EXPECT_EQ(LidFoldLook {}.validated(), LidFoldLook {});
}

TEST(LidFoldLook, WorkingAngleAndProgress)
{
    LidFoldLook const look;
    struct Case {
        char const* name;
        LidFold fold;
        double working;
        double progress;
    };
    for (auto const& c : std::vector<Case> {
             { "below the fade span", { 0, 1, 0, 20 }, 30, 10.0 / 12 },
             { "infinite working angle", { 0, 1, 0, infinity }, 80, 0 },
             { "above 180", { 0, 1, 0, 200 }, 180, 0 },
             { "lid above the working angle", { 0, 1, -5, 80 }, 80, 0 },
             { "halfway to the fade angle", { 0, 1, 31, 80 }, 80, 0.5 },
             { "at the fade angle", { 0, 1, 62, 80 }, 80, 1 },
             { "below it", { 0, 1, 75, 80 }, 80, 1 },
             { "infinite closing", { 0, 1, infinity, 80 }, 80, 0 },
             { "not a number", { 0, 1, notANumber, 80 }, 80, 0 },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(look.workingAngle(c.fold), c.working);
        EXPECT_DOUBLE_EQ(look.progress(c.fold), c.progress);
    }
    // The look's own fade angle is validated first.
    EXPECT_EQ((LidFoldLook { 40, 0.8, 0.55, 0.35 }).workingAngle({ 0, 1, 0, 20 }), 40);
}

TEST(LidFoldLook, SourceUV)
{
    // Unchanged where the lid stands at the working angle.
    for (double v : { 0.0, 0.3, 1.0 }) {
        auto same = LidFoldLook::sourceUV(0.2, v, 80, 80, 1.6);
        ASSERT_TRUE(same);
        EXPECT_NEAR(same->u, 0.2, 1e-12);
        EXPECT_NEAR(same->v, v, 1e-12);
    }
    // The hinge row never moves; the top of a closing panel lies in line with rows further down,
    // well past the hinge at 40 degrees, and spreads sideways.
    auto hinge = LidFoldLook::sourceUV(0.5, 1, 40, 80, 1.6);
    ASSERT_TRUE(hinge);
    EXPECT_NEAR(hinge->v, 1, 1e-12);
    auto top = LidFoldLook::sourceUV(0.9, 0, 40, 80, 1.6);
    ASSERT_TRUE(top);
    EXPECT_GT(top->v, 1);
    EXPECT_GT(top->u, 0.9);

    // A point worked by hand: a = 90, w = 0, top edge.
    auto hand = LidFoldLook::sourceUV(0.5, 0, 90, 0, 1);
    ASSERT_TRUE(hand);
    // P = (1 - 2.3, -2.6), den = -1.3, s = -2.3 / -1.3; Q.depth = 2.6 + s * -2.6.
    double s = 2.3 / 1.3;
    EXPECT_NEAR(hand->u, 0.5, 1e-12);
    EXPECT_NEAR(hand->v, 1 - (2.6 - 2.6 * s), 1e-12);

    for (auto const& [name, u, v, angle, working, aspect] : std::vector<std::tuple<char const*, double, double, double, double, double>> {
             { "aspect 0", 0.5, 0.5, 40, 80, 0 },
             { "negative aspect", 0.5, 0.5, 40, 80, -1 },
             { "not a number", notANumber, 0.5, 40, 80, 1 },
             { "infinite angle", 0.5, 0.5, infinity, 80, 1 },
             { "infinite aspect", 0.5, 0.5, 40, 80, infinity },
         }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LidFoldLook::sourceUV(u, v, angle, working, aspect));
    }
}

TEST(LidFoldLook, SourceUVIsAbsentAlongOrBehindThePlane)
{
    // The eye sight line parallel to the plane at the working angle: cos w * P.h = sin w * P.d.
    // With v = 1 (t = 0) P = (-2.3, -2.6), so w = atan2(-2.3, -2.6) modulo 180 degrees.
    double w = std::atan2(2.3, 2.6) * 180 / std::numbers::pi;
    EXPECT_FALSE(LidFoldLook::sourceUV(0.5, 1, 40, w, 1));
    // The eye lies 0.21 off the plane at 45 degrees; a panel point 1 off on the same side meets it behind the eye.
    EXPECT_FALSE(LidFoldLook::sourceUV(0.5, 0, -45, 45, 1));
    EXPECT_TRUE(LidFoldLook::sourceUV(0.5, 0, 135, 45, 1));
}
