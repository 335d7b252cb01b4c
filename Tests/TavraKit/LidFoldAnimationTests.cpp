/*
 * Checks how the shown fold moves towards a target fold over time. The caller passes its own clock
 * to `sample`, so the tests need no waiting. Without a glide, a sample follows the target
 * exponentially by the time since the previous one; `glide` replaces that with a timed, eased move
 * to one fixed target. The two share the current value, so one takes over where the other stopped.
 */
#include "TavraKit/LidFoldAnimation.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;

namespace {

// Progress 0.5, full coverage, 40 degrees closed from a working angle of 80.
LidFold const halfway { 0.5, 1, 40, 80 };

}

TEST(LidFoldAnimation, FollowMovesByTheTimeStep)
{
    struct Case {
        char const* name;
        double dt;
        double share;
    };
    // The share covered is 1 - exp(-36.48 * dt), with dt held between 0 and 0.1 s. One frame gives
    // about 0.456, so progress reaches 0.228 of 0.5; a pause of 3 s gives about 0.974 and not a
    // full jump.
    for (auto const& c : std::vector<Case> {
             { "a frame", 1.0 / 60, 1 - std::exp(-36.48 / 60) },
             { "a long pause counts as 0.1 s", 3, 1 - std::exp(-3.648) },
             { "time running backwards", -0.5, 0 },
         }) {
        SCOPED_TRACE(c.name);
        LidFoldAnimation animation;
        animation.prime(10);
        auto value = animation.sample(halfway, 10 + c.dt);
        EXPECT_NEAR(value.progress, 0.5 * c.share, 1e-12);
        EXPECT_NEAR(value.closed, 40 * c.share, 1e-12);
        EXPECT_EQ(value.coverage, 1) << "coverage is taken at once";
        EXPECT_EQ(value.workingAngle, 80);
    }

    // With no earlier time to measure from, the first sample moves nothing and only starts the
    // clock.
    LidFoldAnimation unprimed;
    auto first = unprimed.sample(halfway, 5);
    EXPECT_EQ(first.progress, 0);
    EXPECT_EQ(first.closed, 0);
}

TEST(LidFoldAnimation, FollowSnapsToTheTargetWhenClose)
{
    LidFoldAnimation animation;
    animation.prime(0);
    double t = 0;
    // An exponential approach alone would stay short of the target, so the exact equality below
    // proves the snap. The limit on t ends the loop even if the value does not settle.
    while (!animation.isSettled(halfway) && t < 2) {
        t += 1.0 / 60;
        animation.sample(halfway, t);
    }
    EXPECT_EQ(animation.value(), halfway);
    EXPECT_LT(t, 1);

    // Following towards a clear target unwinds first and keeps coverage and working angle.
    animation.begin({ 0.5, 0.7, 40, 75 });
    auto unwinding = animation.sample(LidFold::clear, t + 0.05);
    EXPECT_EQ(unwinding.coverage, 0.7);
    EXPECT_EQ(unwinding.workingAngle, 75);
    EXPECT_LT(unwinding.closed, 40);
}

TEST(LidFoldAnimation, ClearingGlideEasesOutAndFadesCoverageLate)
{
    LidFoldAnimation animation;
    animation.prime(0);
    animation.begin(halfway);
    animation.glide(LidFold::clear, LidFoldAnimation::clearDuration, 1);
    EXPECT_EQ(animation.value(), halfway) << "a glide starts at the next sample";

    struct Case {
        double s;
        double coverage;
    };
    for (auto const& c : std::vector<Case> { { -0.2, 1 }, { 0.5, 1 }, { 0.875, 0.5 } }) {
        SCOPED_TRACE(c.s);
        auto value = animation.sample(LidFold::clear, 1 + c.s * LidFoldAnimation::clearDuration);
        // e is the share of time left, held at 1 before the start. At s = 0.5 it gives w = 0.875,
        // so closed is down to 5 of 40 while coverage is still 1.
        double e = c.s <= 0 ? 1 : 1 - c.s;
        double w = 1 - e * e * e;
        EXPECT_NEAR(value.progress, 0.5 * (1 - w), 1e-12);
        EXPECT_NEAR(value.closed, 40 * (1 - w), 1e-9);
        EXPECT_NEAR(value.coverage, c.coverage, 1e-12);
        EXPECT_EQ(value.workingAngle, 80);
    }
    EXPECT_EQ(animation.sample(LidFold::clear, 1 + LidFoldAnimation::clearDuration), LidFold::clear);
    EXPECT_TRUE(animation.isSettled(LidFold::clear));
}

TEST(LidFoldAnimation, ChangingTheTargetDropsTheGlide)
{
    LidFoldAnimation animation;
    animation.prime(0);
    animation.glide(halfway, LidFoldAnimation::unfoldDuration, 0);
    auto gliding = animation.sample(halfway, 0.4);
    // The sample at 0.4 s is half way through the glide, so w = 0.875 and progress is 0.4375.
    double w = 1 - 0.5 * 0.5 * 0.5;
    EXPECT_NEAR(gliding.progress, 0.5 * w, 1e-12);

    LidFold other { 0.2, 1, 20, 80 };
    auto following = animation.sample(other, 0.4 + 1.0 / 60);
    double k = 1 - std::exp(-36.48 / 60);
    EXPECT_NEAR(following.progress, gliding.progress + (0.2 - gliding.progress) * k, 1e-9);
    // Back on the old target, the glide is gone: it is followed, not glided.
    auto again = animation.sample(halfway, 0.4 + 2.0 / 60);
    EXPECT_NEAR(again.progress, following.progress + (0.5 - following.progress) * k, 1e-9);
}

TEST(LidFoldAnimation, GlideDurationHasAFloor)
{
    LidFoldAnimation animation;
    // A duration of 0 is treated as 0.001 s, which avoids dividing by zero: 0.0005 s is then half
    // way and 0.001 s is the end.
    animation.glide(halfway, 0, 0);
    EXPECT_NEAR(animation.sample(halfway, 0.0005).progress, 0.5 * (1 - 0.125), 1e-12);
    EXPECT_EQ(animation.sample(halfway, 0.001), halfway);
}
