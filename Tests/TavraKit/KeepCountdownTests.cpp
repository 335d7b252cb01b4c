/*
 * Checks a countdown against given dates instead of the clock, so that its rounding and limits are
 * exact.
 */
#include "TavraKit/KeepCountdown.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Date;

TEST(KeepCountdown, SecondsLeft)
{
    auto const countdown = KeepCountdown::make(Date { 50 });
    EXPECT_EQ(countdown.seconds, 10);
    EXPECT_EQ(countdown.deadline(), Date { 60 });
    struct Case {
        double at;
        std::int64_t left;
        bool finished;
    };
    // Part seconds round up: at 59.5 half a second remains and 1 is shown. Zero therefore appears
    // only when the countdown is finished.
    for (auto const& c : std::vector<Case> {
             { 50, 10, false }, { 50.2, 10, false }, { 51, 9, false }, { 59.5, 1, false }, { 60, 0, true }, { 75, 0, true },
             { 20, 10, false }, // before its start: the full length, not more
         }) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(countdown.secondsLeft(Date { c.at }), c.left);
        EXPECT_EQ(countdown.isFinished(Date { c.at }), c.finished);
    }
}

TEST(KeepCountdown, NegativeLengthIsZero)
{
    // A negative length becomes 0, so the countdown is finished at its start and shows 0 even
    // before it.
    auto const countdown = KeepCountdown::make(Date { 50 }, -3);
    EXPECT_EQ(countdown.seconds, 0);
    EXPECT_TRUE(countdown.isFinished(Date { 50 }));
    EXPECT_EQ(countdown.secondsLeft(Date { 40 }), 0);
    EXPECT_EQ(KeepCountdown::make(Date { 0 }, 3).secondsLeft(Date { 0 }), 3);
}
