/*
 * Checks the slow random curves that a track draws from its generator. A wander takes its points
 * in one run, so the order of calls decides which values each curve gets.
 */
#include "TavraKit/Audio/StereoTrack.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(StereoTrack, WanderPointsSpanTheTrackAndDrawInOrder)
{
    // A default ambience: 40 seconds at 32000 plus a 3-second tail.
    StereoTrack track { .sampleRate = 32000, .frameCount = 1'376'000, .rng = SeededRandom(5) };
    auto const tone = track.wander(7);
    auto const level = track.wander(9);
    EXPECT_EQ(tone.step, 224000);
    // The count is the whole steps in the track plus three: 1,376,000 / 224,000 gives 6 + 3 = 9,
    // and a step of 288,000 gives 4 + 3 = 7.
    EXPECT_EQ(tone.points.size(), 9u);
    EXPECT_EQ(level.points.size(), 7u);

    SeededRandom draws(5);
    for (double point : tone.points)
        EXPECT_EQ(point, draws.unit());
    for (double point : level.points)
        EXPECT_EQ(point, draws.unit());
    EXPECT_EQ(track.rng, draws);
}

TEST(StereoTrack, AStepIsAtLeastOneFrame)
{
    StereoTrack track { .sampleRate = 8000, .frameCount = 10, .rng = SeededRandom(1) };
    auto const wander = track.wander(0);
    EXPECT_EQ(wander.step, 1);
    EXPECT_EQ(wander.points.size(), 13u);
}

TEST(Wander, SmoothstepsBetweenPointsAndHoldsPastTheLast)
{
    Wander const wander { .points = { 0.2, 0.6, 0.4 }, .step = 100 };
    EXPECT_EQ(wander.at(0), 0.2);
    EXPECT_DOUBLE_EQ(wander.at(50), 0.4);
    // A quarter of the way, smoothstep gives 3 × 0.0625 − 2 × 0.015625 = 0.15625 of the rise from
    // 0.2 to 0.6.
    EXPECT_DOUBLE_EQ(wander.at(25), 0.2 + 0.4 * 0.15625);
    EXPECT_EQ(wander.at(100), 0.6);
    EXPECT_DOUBLE_EQ(wander.at(150), 0.5);
    EXPECT_DOUBLE_EQ(wander.at(200), 0.4);
    EXPECT_DOUBLE_EQ(wander.at(1000), 0.4);
}
