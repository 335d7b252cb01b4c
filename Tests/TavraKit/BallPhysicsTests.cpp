/*
 * Checks the motion of a thrown ball against values worked out by hand: gravity of 1700, a rebound
 * of 0.55 from the floor and 0.6 from walls and ceiling, and rolling friction of 380. A step is
 * cut into sub-steps of 1/120 second, and several tests take exactly one so that the result can be
 * computed directly. The ball keeps its own state between steps, while the caller passes the room
 * and the ceiling each time.
 */
#include "TavraKit/AllocationCount.hpp"
#include "TavraKit/BallPhysics.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tavras;

namespace {

ClosedRange const room { -1000, 1000 };

}

TEST(BallPhysics, ThrowIsLimitedToTheFastestSpeed)
{
    struct Case {
        double vx, vy;
        double x, y;
    };
    // A throw of 3000 by 4000 has speed 5000 and is scaled by 0.52 to 2600, keeping its direction.
    // An infinite part leaves both parts zero, while NaN clears just its own. The starting height
    // of -5 is raised to the floor.
    for (Case c : { Case { 3000, 4000, 1560, 2080 }, Case { -100, 50, -100, 50 }, Case { INFINITY, 10, 0, 0 }, Case { NAN, -20, 0, -20 } }) {
        SCOPED_TRACE(c.vx);
        BallPhysics const ball(0, -5, c.vx, c.vy);
        EXPECT_NEAR(ball.velocityX(), c.x, 1e-9);
        EXPECT_NEAR(ball.velocityY(), c.y, 1e-9);
        EXPECT_EQ(ball.height(), 0);
        EXPECT_FALSE(ball.isResting());
        EXPECT_FALSE(ball.didBounce());
    }
}

TEST(BallPhysics, DroppedToyBouncesLowerEachTimeAndRests)
{
    BallPhysics ball(0, 100, 0, 0);
    double t = 0;
    std::vector<double> bounces;
    double lastFall = 0;
    // The time limit ends the loop if the ball never comes to rest.
    while (!ball.isResting() && t < 10) {
        double const falling = ball.velocityY();
        ball.step(1.0 / 60, room, 1000);
        t += 1.0 / 60;
        if (ball.didBounce()) {
            bounces.push_back(t);
            // The speed is read before the frame, yet gravity adds up to 1700/60 during it and the
            // landing may fall in either sub-step, hence the wide tolerance.
            EXPECT_NEAR(ball.velocityY(), -0.55 * (falling - (1700.0 / 60)), 30);
            lastFall = ball.velocityY() / 0.55;
        }
    }
    ASSERT_GE(bounces.size(), 3U);
    EXPECT_NEAR(bounces[0], std::sqrt(200.0 / 1700), 1.0 / 60);
    // The first landing is at about 583, and each bounce keeps 0.55 of it: 583, 321, 176, 97. The
    // next would be near 53, too slow to bounce.
    EXPECT_NEAR(lastFall, 1700 * std::sqrt(200.0 / 1700) * std::pow(0.55, bounces.size() - 1), 40);
    EXPECT_GT(lastFall, 60) << "only landings faster than 60 bounce";
    EXPECT_TRUE(ball.isResting());
    EXPECT_EQ(ball.height(), 0);
    EXPECT_EQ(ball.x(), 0);

    BallPhysics first(0, 100, 0, 0);
    while (!first.didBounce())
        first.step(1.0 / 120, room, 1000);
    // Single sub-steps narrow the error to one sub-step of gravity, about 14, times the rebound.
    EXPECT_NEAR(first.velocityY(), 0.55 * std::sqrt(2 * 1700 * 100.0), 0.55 * 1700 / 120);
}

TEST(BallPhysics, RollsToRest)
{
    BallPhysics ball(0, 0, 100, 0);
    int subSteps = 0;
    while (!ball.isResting()) {
        ball.step(1.0 / 120, room, 100);
        ++subSteps;
    }
    // Friction takes 380/120 a sub-step: the first below 2 is the 31st.
    EXPECT_EQ(subSteps, 31);
    EXPECT_NEAR(subSteps / 120.0, 0.26, 0.01);
    EXPECT_EQ(ball.velocityX(), 0);
    // Friction acts before the move in each sub-step: the sum of (100 - 380k/120)/120 for k from 1
    // to 31 is 12.744. Moving first would give about 13.56.
    EXPECT_NEAR(ball.x(), 12.74, 0.01);

    BallPhysics const rested = ball;
    ball.step(1, room, 100);
    EXPECT_EQ(ball, rested);
}

TEST(BallPhysics, WallsAndCeiling)
{
    // One sub-step moves the ball 500/120, about 4.17, past the wall at -1000. It is put back on
    // the wall and leaves at 0.6 of its speed; in the air no friction alters the 300.
    BallPhysics left(-997, 50, -500, 0);
    left.step(1.0 / 120, room, 100);
    EXPECT_EQ(left.x(), -1000);
    EXPECT_NEAR(left.velocityX(), 300, 1e-9);

    BallPhysics right(996, 50, 600, 0);
    right.step(1.0 / 120, room, 100);
    EXPECT_EQ(right.x(), 1000);
    EXPECT_NEAR(right.velocityX(), -360, 1e-9);

    BallPhysics up(0, 90, 0, 1200);
    up.step(1.0 / 120, room, 95);
    EXPECT_EQ(up.height(), 95);
    // Gravity comes off before the ceiling is hit, so the rebound is 0.6 of 1185.83 rather than of
    // 1200.
    EXPECT_NEAR(up.velocityY(), -0.6 * (1200 - (1700.0 / 120)), 1e-9);

    BallPhysics flat(0, 0, 200, 800);
    flat.step(1.0 / 120, room, -10);
    EXPECT_EQ(flat.height(), 0) << "a ceiling below the floor counts as the floor";
}

TEST(BallPhysics, StepTimesAndDidBounce)
{
    BallPhysics ball(0, 0.5, 0, -400);
    ball.step(1.0 / 120, room, 100);
    EXPECT_TRUE(ball.didBounce());
    // A zero, negative or NaN time moves nothing but still clears didBounce. The cast is needed
    // because NAN is a float and the list must hold one type.
    for (double dt : { 0.0, -1.0, double(NAN) }) {
        SCOPED_TRACE(dt);
        BallPhysics still = ball;
        still.step(dt, room, 100);
        EXPECT_FALSE(still.didBounce());
        EXPECT_EQ(still.x(), ball.x());
        EXPECT_EQ(still.height(), ball.height());
        EXPECT_EQ(still.velocityY(), ball.velocityY());
    }

    // A stall of a second advances the toy by a tenth only: twelve sub-steps.
    BallPhysics stalled(0, 500, 100, 0);
    BallPhysics tenth = stalled;
    stalled.step(1, room, 1000);
    for (int i = 0; i < 12; ++i)
        tenth.step(1.0 / 120, room, 1000);
    EXPECT_NEAR(stalled.x(), tenth.x(), 1e-9);
    EXPECT_NEAR(stalled.height(), tenth.height(), 1e-9);
    EXPECT_NEAR(stalled.x(), 10, 1e-9);
}

TEST(BallPhysics, ThrowVelocity)
{
    using S = BallPhysics::Sample;
    using V = BallPhysics::Velocity;
    struct Case {
        char const* name;
        std::vector<S> samples;
        V velocity;
    };
    // The speed is taken from the first to the last sample within the final tenth of a second:
    // from 0.53125 to 0.625 the ball moves 30 in 0.09375, which gives 320. Fewer than two samples
    // in that window, or a span of just 0.004 s, give zero.
    for (Case c : {
             Case { "none", {}, {} },
             Case { "one", { { 1, 5, 5 } }, {} },
             Case { "two, 50 points in 0.05 s", { { 1, 0, 10 }, { 1.05, 50, 0 } }, { 1000, -200 } },
             Case { "only the last tenth", { { 0, -500, 0 }, { 0.53125, 0, 0 }, { 0.5625, 10, 20 }, { 0.625, 30, 20 } }, { 320, 20 / 0.09375 } },
             Case { "all older but the last", { { 0, 0, 0 }, { 0.5, 100, 0 }, { 1, 200, 0 } }, {} },
             Case { "too short", { { 1, 0, 0 }, { 1.004, 100, 0 } }, {} },
         }) {
        SCOPED_TRACE(c.name);
        auto const v = BallPhysics::throwVelocity(c.samples);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-6);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-6);
    }
}

TEST(BallPhysics, StepAllocatesNothing)
{
    auto const before = counting::allocationsOnThisThread();
    for (int throwIndex = 0; throwIndex < 200; ++throwIndex) {
        BallPhysics ball(0, 40, (throwIndex % 2 ? 1 : -1) * 20.0 * throwIndex, 10.0 * throwIndex);
        // The frame limit caps a throw at ten seconds. Sideways speeds alternate in sign and reach
        // 3980, so the speed limit and both walls come into play.
        for (int frame = 0; frame < 600 && !ball.isResting(); ++frame)
            ball.step(1.0 / 60, { -300, 300 }, 400);
    }
    EXPECT_EQ(counting::allocationsOnThisThread(), before);
}
