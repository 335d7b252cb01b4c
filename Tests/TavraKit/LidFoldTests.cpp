/*
 * Checks the step from a lid angle and a reference angle to a fold. The reference first gives the
 * working angle at which folding starts; how far the lid is below that gives the closed degrees
 * and a progress from 0 to 1. Angles at or above the working angle, and input that is not finite,
 * give the clear fold.
 */
#include "TavraKit/LidFold.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;

TEST(LidFold, WorkingAngleFollowsTheReference)
{
    struct Case {
        double reference;
        double working;
    };
    // These pairs fit 30 below the reference, but not under 60, and then at least 10 below the
    // reference: 110 gives 80, 75 gives 60 and 60 gives 50.
    for (auto const& c : std::vector<Case> { { 110, 80 }, { 75, 60 }, { 70, 60 }, { 90, 60 }, { 60, 50 }, { 140, 110 }, { 200, 170 } }) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(LidFold::start(c.reference), c.working);
    }
}

TEST(LidFold, AtAnAngle)
{
    double const notANumber = std::numeric_limits<double>::quiet_NaN();
    double const infinity = std::numeric_limits<double>::infinity();
    struct Case {
        char const* name;
        double angle;
        double reference;
        LidFold expected;
    };
    // With x = closed / (working angle - 5), small x gives x * x / 0.3 and larger x gives (x -
    // 0.075) / 0.925, so x = 0.5 gives about 0.459. Past the shut angle progress stays 1 while
    // closed goes on to 83.
    for (auto const& c : std::vector<Case> {
             { "at the working angle", 80, 110, LidFold::clear },
             { "above it", 100, 110, LidFold::clear },
             { "one degree closed: the quadratic start", 79, 110, { (1.0 / 75) * (1.0 / 75) / 0.3, 1, 1, 80 } },
             { "just below the step", 80 - 0.1499 * 75, 110, { 0.1499 * 0.1499 / 0.3, 1, 0.1499 * 75, 80 } },
             { "on the linear piece", 80 - 0.5 * 75, 110, { (0.5 - 0.075) / 0.925, 1, 0.5 * 75, 80 } },
             { "shut angle completes it", 5, 110, { 1, 1, 75, 80 } },
             { "below the shut angle", -3, 110, { 1, 1, 83, 80 } },
             { "the reference is capped at 140", 100, 200, { 10.0 / 105 * 10 / 105 / 0.3, 1, 10, 110 } },
             { "a small working angle spans at least 20", 15, 30, { (0.25 - 0.075) / 0.925, 1, 5, 20 } },
             { "not a number", notANumber, 110, LidFold::clear },
             { "an infinite reference", 50, infinity, LidFold::clear },
         }) {
        SCOPED_TRACE(c.name);
        auto fold = LidFold::at(c.angle, c.reference);
        EXPECT_NEAR(fold.progress, c.expected.progress, 1e-12);
        EXPECT_EQ(fold.coverage, c.expected.coverage);
        EXPECT_NEAR(fold.closed, c.expected.closed, 1e-12);
        EXPECT_EQ(fold.workingAngle, c.expected.workingAngle);
    }
}

TEST(LidFold, ClearAndAngle)
{
    EXPECT_TRUE(LidFold::clear.isClear());
    EXPECT_EQ(LidFold::clear.workingAngle, 80);
    // The working angle plays no part in being clear, but leftover coverage does.
    EXPECT_TRUE((LidFold { 0, 0, 0, 12 }).isClear());
    EXPECT_FALSE((LidFold { 0, 0.5, 0, 80 }).isClear());
    EXPECT_EQ((LidFold { 0.5, 1, 30, 80 }).angle(), 50);
}
