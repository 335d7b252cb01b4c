/*
 * Checks how the pacer turns pointer positions and times in seconds into a smoothed speed. `step`
 * reports what came of a sample, and `move` gives an update or nullopt; both advance the same
 * remembered position, time and speed, so the order of calls matters.
 */
#include "TavraKit/TrailPointerPacer.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Pacer = TrailPointerPacer;

TEST(TrailPointerPacer, FirstMoveOnlyRecordsThenTooSoonIsNotDue)
{
    Pacer pacer;
    EXPECT_TRUE(pacer.isDue(0));
    EXPECT_FALSE(pacer.remembersPath());
    EXPECT_EQ(pacer.step({ 0, 0 }, 1.0), Pacer::Step(Pacer::Still {}));
    EXPECT_TRUE(pacer.remembersPath());
    Pacer const before = pacer;
    EXPECT_FALSE(pacer.isDue(1.01));
    EXPECT_EQ(pacer.step({ 50, 0 }, 1.01), Pacer::Step(Pacer::NotDue {}));
    // A sample that comes too soon must leave the state untouched, so the next due one measures
    // from the last recorded point.
    EXPECT_EQ(pacer, before);
    EXPECT_EQ(pacer.move({ 50, 0 }, 1.01), std::nullopt);
}

TEST(TrailPointerPacer, SmoothsSpeedOverFrames)
{
    Pacer pacer;
    pacer.step({ 0, 0 }, 0);
    auto update = pacer.move({ 6, 8 }, 1.0 / 60);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->point, (platform::Point { 6, 8 }));
    // The distance is 10 in 1/60 s, or 600 a second; smoothing from a speed of 0 takes half of it,
    // 300.
    EXPECT_NEAR(update->speed, 300, 1e-9);

    Pacer slow;
    // 0.2 per frame is 12 a second, and smoothing cannot lift it above that, so it stays Still
    // however many frames pass.
    slow.step({ 0, 0 }, 0);
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(slow.step({ 0.2 * i, 0 }, i / 60.0), Pacer::Step(Pacer::Still {})) << i;
}

TEST(TrailPointerPacer, LongPauseCountsAsOneFrame)
{
    Pacer pacer;
    pacer.step({ 0, 0 }, 0);
    // Over the real 5 s the speed would be a mere 2 a second. Counted as one frame of 1/60 s it is
    // 600, halved to 300, so a move after a pause still registers.
    auto update = pacer.move({ 10, 0 }, 5);
    ASSERT_TRUE(update);
    EXPECT_NEAR(update->speed, 300, 1e-9);
}

TEST(TrailPointerPacer, RestForgetsSpeedAndResetForgetsPath)
{
    Pacer pacer;
    pacer.step({ 0, 0 }, 0);
    pacer.step({ 10, 0 }, 1.0 / 60);
    // Without this, the speed of 300 from the last move would carry into the next tiny step; after
    // it, the 0.2 move counts as Still although the path is remembered.
    pacer.rest();
    EXPECT_TRUE(pacer.remembersPath());
    EXPECT_EQ(pacer.step({ 10.2, 0 }, 2.0 / 60), Pacer::Step(Pacer::Still {}));

    pacer.reset();
    EXPECT_EQ(pacer, Pacer {});
    EXPECT_EQ(pacer.step({ 500, 500 }, 3), Pacer::Step(Pacer::Still {}));
}
