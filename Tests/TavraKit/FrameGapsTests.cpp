/*
 * Checks the count of missed frames, worked out from the length of each gap in units of the
 * expected interval, and that a refused gap leaves the counters alone.
 */
#include "TavraKit/FrameGaps.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace tavras;

TEST(FrameGaps, CountsTheFramesThatDidNotCome)
{
    FrameGaps gaps(1.0 / 60);
    gaps.record(1.0 / 60);
    gaps.record(2.0 / 60);
    gaps.record(4.0 / 60);
    EXPECT_EQ(gaps.frames(), 3);
    // Gaps of 1, 2 and 4 intervals miss 0, 1 and 3 frames.
    EXPECT_EQ(gaps.missed(), 4);
    EXPECT_EQ(gaps.longestGap(), 4.0 / 60);
}

TEST(FrameGaps, HalfIntervalsRoundAwayFromZero)
{
    struct Case {
        double intervals;
        std::int64_t missed;
    };
    // The gap is rounded to whole intervals, less the one frame that came: 2.5 becomes 3 and
    // misses 2. A gap of 0 would give -1 and is held at 0.
    Case const cases[] = { { 1.49, 0 }, { 1.5, 1 }, { 2.49, 1 }, { 2.5, 2 }, { 0, 0 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.intervals);
        FrameGaps gaps(0.5);
        gaps.record(c.intervals * 0.5);
        EXPECT_EQ(gaps.missed(), c.missed);
        EXPECT_EQ(gaps.frames(), 1);
    }
}

TEST(FrameGaps, AShorterGapKeepsTheLongest)
{
    FrameGaps gaps(0.01);
    gaps.record(0.05);
    gaps.record(0.02);
    EXPECT_EQ(gaps.longestGap(), 0.05);
}

TEST(FrameGaps, AGapOfNoFiniteLengthIsRefusedAndNotRecorded)
{
    FrameGaps gaps(1.0 / 60);
    gaps.record(1.0 / 60);
    FrameGaps const before = gaps;
    EXPECT_THROW(gaps.record(std::numeric_limits<double>::infinity()), std::invalid_argument);
    EXPECT_THROW(gaps.record(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    // Finite, but far too many intervals for a 64-bit count.
    EXPECT_THROW(gaps.record(1e300), std::invalid_argument);
    EXPECT_EQ(gaps, before);

    // With an interval of 0 the division has no finite result.
    FrameGaps zero(0);
    EXPECT_THROW(zero.record(0.1), std::invalid_argument);
    EXPECT_EQ(zero.frames(), 0);
}
