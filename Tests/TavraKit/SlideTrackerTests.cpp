/*
 * Checks how displaced rectangles are recognised as a slide, and how often to look for one.
 * Positions are compared with the expected ones, implausible sets are filtered out, and the
 * tracker turns the remaining set of indices into start and end reports. The cadence then picks
 * the delay before the next look from that sliding state and from what the input suggests.
 */
#include "TavraKit/SlideTracker.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(SlideTracker, MovedBeyondTheTolerance)
{
    // Up to 2 points either way is no movement: 102 stays, while 302.5 and 47.9 are off by 2.5 and
    // 2.1. A changed size alone does not count, and keys 5 and -1 have no expected rectangle, so
    // they are dropped.
    std::vector<DockRect> const expected { { 100, 50, 10, 10 }, { 300, 50, 10, 10 }, { 500, 50, 10, 10 } };
    std::map<int, DockRect> const now {
        { 0, { 102, 50, 99, 99 } },
        { 1, { 302.5, 50, 10, 10 } },
        { 2, { 500, 47.9, 10, 10 } },
        { 5, { 0, 0, 10, 10 } },
        { -1, { 0, 0, 10, 10 } },
    };
    EXPECT_EQ(SlideTracker::moved(expected, now), (std::map<int, DockRect> { { 1, { 302.5, 50, 10, 10 } }, { 2, { 500, 47.9, 10, 10 } } }));
}

TEST(SlideTracker, OneDisplayAtATime)
{
    // Rectangles 0 and 2 lie on the first display and 1 on the second.
    std::vector<DockRect> const expected { { 0, 0, 1440, 900 }, { 1440, 0, 1440, 900 }, { 100, 100, 50, 50 } };
    std::map<int, DockRect> const bothDisplays { { 0, {} }, { 1, {} } };
    // Movement starting on both displays at once is discarded, but passes if one of the two was
    // already away.
    EXPECT_EQ(SlideTracker::oneDisplayAtATime(bothDisplays, expected, {}), (std::map<int, DockRect> {}));
    EXPECT_EQ(SlideTracker::oneDisplayAtATime(bothDisplays, expected, { 0 }), bothDisplays);
    std::map<int, DockRect> const oneDisplay { { 0, {} }, { 2, {} } };
    EXPECT_EQ(SlideTracker::oneDisplayAtATime(oneDisplay, expected, {}), oneDisplay);
    // Key 9 has no expected rectangle and so no display; it stays while the other two are
    // discarded.
    std::map<int, DockRect> const withStray { { 0, {} }, { 1, {} }, { 9, {} } };
    EXPECT_EQ(SlideTracker::oneDisplayAtATime(withStray, expected, {}), (std::map<int, DockRect> { { 9, {} } }));
    EXPECT_EQ(SlideTracker::oneDisplayAtATime({}, expected, {}), (std::map<int, DockRect> {}));

    // The move must exceed half the width, in either direction: 720 of 1440 is not enough, 721 is.
    EXPECT_FALSE(SlideTracker::handedOver(0, 720, 1440));
    EXPECT_TRUE(SlideTracker::handedOver(0, 721, 1440));
    EXPECT_TRUE(SlideTracker::handedOver(721, 0, 1440));
    // The vertical gap must exceed 2 points, here 2.1, with x at most 2 apart. The last case fails
    // on x alone, despite a gap of 50.
    EXPECT_TRUE(SlideTracker::pushedDown({ 0, 100, 10, 10 }, { 2, 97.9, 10, 10 }));
    EXPECT_FALSE(SlideTracker::pushedDown({ 0, 100, 10, 10 }, { 2, 98, 10, 10 }));
    EXPECT_FALSE(SlideTracker::pushedDown({ 0, 100, 10, 10 }, { 2.1, 50, 10, 10 }));
}

TEST(SlideTracker, UpdatesReportOnlyTheCrossings)
{
    struct Step {
        std::set<int> away;
        // True when a slide starts, false when it ends, and empty while nothing crosses over, even
        // as the set grows from 1 to 1 and 2.
        std::optional<bool> answer;
        bool sliding;
    };
    std::vector<Step> const steps {
        { {}, std::nullopt, false },
        { { 1 }, true, true },
        { { 1, 2 }, std::nullopt, true },
        { { 1, 2 }, std::nullopt, true },
        { {}, false, false },
        { {}, std::nullopt, false },
    };
    SlideTracker tracker;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tracker.update(steps[i].away), steps[i].answer);
        EXPECT_EQ(tracker.isSliding(), steps[i].sliding);
        EXPECT_EQ(tracker.away(), steps[i].away);
    }
}

TEST(SlideCadence, Steps)
{
    struct Case {
        bool sliding, parked, inputArms, eventDriven;
        SlideCadence::Step step;
    };
    // A parked slide is looked at every 0.1 s, unless input arms the fast rate of 60 a second. At
    // rest the delay is 0.05 s, or none when events will do the waking.
    Case const cases[] = {
        { true, true, false, true, { true, 0.1 } },
        { true, true, true, true, { true, 1.0 / 60 } },
        { true, false, false, false, { true, 1.0 / 60 } },
        { false, true, true, false, { true, 1.0 / 60 } },
        { false, false, false, true, { false, std::nullopt } },
        { false, false, false, false, { false, 0.05 } },
        { false, true, false, false, { false, 0.05 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sliding << c.parked << c.inputArms << c.eventDriven);
        EXPECT_EQ(SlideCadence::step(c.sliding, c.parked, c.inputArms, c.eventDriven), c.step);
    }
    // Compared exactly, so the constant has to be the double nearest to 1/60.
    EXPECT_EQ(SlideCadence::fastInterval, 0.016666666666666666);
}
