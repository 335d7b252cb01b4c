/*
 * Checks how a frame rate is chosen: from the speed of moving art, from the flips of flipping art,
 * or by snapping a wish to one of the shared rates. Those rates are 60 divided by whole numbers.
 */
#include "TavraKit/FramePacing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;

TEST(FramePacing, AlignedSnapsByRatioAndATieKeepsTheHigherRate)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const infinity = std::numeric_limits<double>::infinity();
    struct Case {
        double requested;
        double aligned;
    };
    // Nearness is a ratio, not a difference. 45 is 15 away from both 30 and 60, but 60/45 is 1.33
    // and 45/30 is 1.5, so 60 wins. Wishes beyond the ends go to 60 or 5; zero, negative and
    // infinite ones come back unchanged.
    Case const cases[] = {
        { 60, 60 }, { 24, 30 }, { 20, 15 }, { 7, 7.5 }, { 5.4, 5 }, { 40, 30 }, { 45, 60 }, { 12, 10 }, { 8, 7.5 },
        { 4, 5 }, { 1000, 60 }, { 0.5, 5 }, { 15, 15 },
        { 0, 0 }, { -3, -3 }, { infinity, infinity },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(FramePacing::aligned(c.requested), c.aligned);
    }
    // NaN is not equal to itself, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(FramePacing::aligned(nan)));
}

TEST(FramePacing, SteppingStartsAboveOneFrameOfSlack)
{
    EXPECT_FALSE(FramePacing::needsStepping(60, 61));
    EXPECT_TRUE(FramePacing::needsStepping(60, 61.5));
    EXPECT_TRUE(FramePacing::needsStepping(60, 120));
}

TEST(FramePacing, MovingArtGetsOneStepPerFrameWithinTheRange)
{
    FramePacing::Range const range { 15, 30 };
    // The sign of the speed is dropped: 45 / 3 is 15. 120 / 3 would be 40 and is held at 30.
    EXPECT_EQ(FramePacing::framesPerSecond(-45, 3, range), 15);
    EXPECT_EQ(FramePacing::framesPerSecond(60, 3, range), 20);
    EXPECT_EQ(FramePacing::framesPerSecond(120, 3, range), 30);
    // No usable speed or step: the most frames.
    EXPECT_EQ(FramePacing::framesPerSecond(120, 0, range), 30);
    EXPECT_EQ(FramePacing::framesPerSecond(std::numeric_limits<double>::infinity(), 3, range), 30);
    EXPECT_EQ(FramePacing::framesPerSecond(std::numeric_limits<double>::quiet_NaN(), 3, range), 30);
}

TEST(FramePacing, FlippingArtGetsTwoFramesPerFlipWithinTheRange)
{
    FramePacing::Range const range { 10, 24 };
    EXPECT_EQ(FramePacing::framesPerSecond(0, range), 10);
    EXPECT_EQ(FramePacing::framesPerSecond(6, range), 12);
    EXPECT_EQ(FramePacing::framesPerSecond(20, range), 24);
    // An unusable flip rate falls to the fewest frames, whereas an unusable speed above goes to
    // the most.
    EXPECT_EQ(FramePacing::framesPerSecond(std::numeric_limits<double>::infinity(), range), 10);
}

TEST(FramePacing, TheSharedBeatDividesSixty)
{
    // Needs one divisor for each entry of sharedBeat, since the loop runs over that array.
    int const divisors[] = { 1, 2, 4, 6, 8, 10, 12 };
    for (std::size_t i = 0; i < FramePacing::sharedBeat.size(); ++i)
        EXPECT_EQ(FramePacing::sharedBeat[i], 60.0 / divisors[i]);
    for (auto kind : platform::allCases<EffectKind>())
        EXPECT_EQ(FramePacing::particles(kind), 60);
}
