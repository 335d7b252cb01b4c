/*
 * Pins down the timing rules for colour fades and two small decoration rules. The fade tests first
 * check how raw settings are clamped into a schedule, then sample that schedule at chosen times
 * for its phase, its target and the wait until the next fade. Each answer depends only on the
 * schedule and the time passed in, so rows are independent and may be added in any order.
 */
#include "TavraKit/ColorFadeSchedule.hpp"
#include "TavraKit/DecorationFrequency.hpp"
#include "TavraKit/DockDecorationChoice.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(ColorFadeSchedule, CountAndStepAreBounded)
{
    struct Case {
        int count;
        double seconds;
        ColorFadeSchedule expected;
    };
    // The step is held within 10 to 120 seconds and the count is at least 1, which keeps later
    // divisions by either one defined.
    Case const cases[] = {
        { 3, 5, { 3, 10 } },
        { 3, 600, { 3, 120 } },
        { 1, 30, { 1, 30 } },
        { 0, 30, { 1, 30 } },
        { -4, 30, { 1, 30 } },
        { 4, 45, { 4, 45 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " / " + std::to_string(c.seconds));
        EXPECT_EQ(ColorFadeSchedule::of(c.count, c.seconds), c.expected);
    }
}

TEST(ColorFadeSchedule, EachColourHoldsThenFadesOverTheLastPartOfItsStep)
{
    struct Case {
        ColorFadeSchedule schedule;
        double t;
        ColorFadeSchedule::Phase phase;
        int target;
        double untilNext;
    };
    auto const three = ColorFadeSchedule::of(3, 5);
    // With three colours and a step of 10, fades start at 6.5, 16.5 and 26.5. At 8.25 the progress
    // is (8.25 - 6.5) / 3.5 = 0.5, and the next start is 8.25 seconds off. The target becomes the
    // next colour as soon as progress is above zero, not at the halfway point: at 118 it is
    // already 1 with progress near 0.43. A single colour fades into itself, yet its transition
    // times keep running.
    Case const cases[] = {
        { three, 0, { 0, 1, 0 }, 0, 6.5 },
        { three, 8.25, { 0, 1, 0.5 }, 1, 8.25 },
        { three, 10, { 1, 2, 0 }, 1, 6.5 },
        // Exactly at the start of a fade: nothing has moved, the next fade is a whole step away.
        { three, 6.5, { 0, 1, 0 }, 0, 10 },
        { three, 29.9, { 2, 0, (29.9 - 26.5) / 3.5 }, 0, 6.6 },
        // Before the epoch the index still lies in 0..<count.
        { three, -1, { 2, 0, 2.5 / 3.5 }, 0, 7.5 },
        { three, -25, { 0, 1, 0 }, 0, 1.5 },
        // A long step still fades for only 3.5 seconds.
        { ColorFadeSchedule::of(2, 120), 118, { 0, 1, 1.5 / 3.5 }, 1, 118.5 },
        // A step of 5 (not reachable through of) fades for 2.5.
        { ColorFadeSchedule { 2, 5 }, 3.75, { 0, 1, 0.5 }, 1, 3.75 },
        { ColorFadeSchedule::of(1, 30), 29, { 0, 0, 2.5 / 3.5 }, 0, 27.5 },
        { ColorFadeSchedule::of(1, 30), 400, { 0, 0, 0 }, 0, 16.5 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.schedule.count) + " at " + std::to_string(c.t));
        auto const p = c.schedule.phase(c.t);
        EXPECT_EQ(p.index, c.phase.index);
        EXPECT_EQ(p.next, c.phase.next);
        EXPECT_NEAR(p.progress, c.phase.progress, 1e-9);
        EXPECT_EQ(c.schedule.target(c.t), c.target);
        EXPECT_NEAR(c.schedule.secondsUntilNextTransition(c.t), c.untilNext, 1e-9);
    }
}

TEST(DecorationFrequency, TheFirstWaitNeverPassesTheLimit)
{
    using R = DecorationFrequency::Range;
    EXPECT_EQ(DecorationFrequency::firstWait(1), (R { 0.5, 1 }));
    // A limit below the usual lower bound of 0.5 pulls both ends down to it, so the range shrinks
    // to one point instead of being inverted.
    EXPECT_EQ(DecorationFrequency::firstWait(0.2), (R { 0.2, 0.2 }));
    EXPECT_EQ(DecorationFrequency::firstWait(10), (R { 0.5, 2.5 }));
}

TEST(DockDecorationChoice, OnlyAnUndecoratedDockIsSwitchedOnOrStartsFresh)
{
    struct Case {
        bool decorates;
        bool applied;
        DockDecorationChoice expected;
    };
    // A dock that already decorates gives false twice, whatever was applied. Otherwise the second
    // flag is true, and the first follows the applied value.
    Case const cases[] = {
        { true, true, { false, false } },
        { true, false, { false, false } },
        { false, true, { true, true } },
        { false, false, { false, true } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.decorates) + std::to_string(c.applied));
        EXPECT_EQ(DockDecorationChoice::of(c.decorates, c.applied), c.expected);
    }
}
