/*
 * Plays timelines of pointer positions and bar frames through the logic that decides when a strip
 * comes out together with the system's menu bar. A touch at the top starts a delay; once it is
 * over, the bar frames are fetched and the strip comes out when the bar is seen to move in. It
 * goes back in when the pointer leaves or the bar is gone. What carries over between looks is
 * touchedAt and isOut, so the steps of a timeline depend on their order. The last test covers the
 * timing of the next look.
 */
#include "TavraKit/MenuBarReveal.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
using MenuBarGeometry::PointerReach;
using Look = MenuBarReveal::Look;
using Watch = MenuBarReveal::Watch;

namespace {

// The strip spans 876 to 900. A bar of the same size at 900 lies wholly outside it, and one at 876
// covers it exactly.
DockRect const strip { 0, 876, 1440, 24 };

DockRect barAt(double minY)
{
    return { 0, minY, 1440, 24 };
}

}

TEST(MenuBarReveal, Timelines)
{
    // The first fields and bars are fed to look, the others are expected afterwards: its result,
    // the two state fields, and whether the bar frames were asked for.
    struct Step {
        PointerReach pointer;
        double now;
        bool rideUnderWay;
        bool barGone;
        std::vector<DockRect> bars;
        Look look;
        std::optional<double> touchedAt;
        bool isOut;
        bool fetched;
    };
    // The two flags hold for the whole timeline: ridesLiftedBar goes into the rules, keptAway is
    // passed with every look.
    struct Timeline {
        char const* name;
        bool ridesLiftedBar;
        bool keptAway;
        std::vector<Step> steps;
    };
    auto const T = PointerReach::top;
    auto const N = PointerReach::near;
    auto const A = PointerReach::away;
    std::vector<DockRect> const hidden { barAt(900) };
    // The numbers follow from the delay of 0.3 and the strip at 876. A touch at 10 is due at 10.3.
    // A bar at 894 covers 6 of the strip's 24 points, so shown is 0.25, and at 882 it is 18 of 24,
    // or 0.75; half a point, at 899.5, does not yet count as out. With ridesLiftedBar, a bar at
    // 886 gives lifted 10 instead of a fraction.
    for (auto const& timeline : std::vector<Timeline> {
             { "waits for the delay, then comes out with the bar",
                 false,
                 false,
                 {
                     { T, 10, false, false, hidden, { false, {}, {}, 10.3, {} }, 10, false, false },
                     { N, 10.2, false, false, hidden, { false, {}, {}, 10.3, {} }, 10, false, false },
                     { T, 10.3, false, false, hidden, { false, {}, {}, {}, Watch::everyFrame }, 10, false, true },
                     // Two looks at the same time: the same answer.
                     { T, 10.3, false, false, hidden, { false, {}, {}, {}, Watch::everyFrame }, 10, false, true },
                     { T, 10.35, false, false, { barAt(899.5) }, { false, {}, {}, {}, Watch::everyFrame }, 10, false, true },
                     { T, 10.4, false, false, { barAt(894) }, { true, {}, 0.25, {}, Watch::everyFrame }, std::nullopt, true, true },
                     { T, 10.5, false, false, { barAt(876) }, { false, {}, {}, {}, Watch::fewTimesASecond }, std::nullopt, true, false },
                     { A, 11, false, false, {}, { true, {}, {}, {}, Watch::fewTimesASecond }, std::nullopt, false, false },
                     { A, 11.25, false, false, {}, {}, std::nullopt, false, false },
                 } },
             { "away drops the touch, near without one does nothing",
                 false,
                 false,
                 {
                     { N, 1, false, false, {}, {}, std::nullopt, false, false },
                     { T, 2, false, false, {}, { false, {}, {}, 2.3, {} }, 2, false, false },
                     { A, 2.1, false, false, {}, {}, std::nullopt, false, false },
                     { N, 2.5, false, false, {}, {}, std::nullopt, false, false },
                 } },
             { "a long wait slows the watch; a ride under way fetches nothing",
                 false,
                 false,
                 {
                     { T, 0, false, false, hidden, { false, {}, {}, 0.3, {} }, 0, false, false },
                     { T, 2, false, false, hidden, { false, {}, {}, {}, Watch::everyFrame }, 0, false, true },
                     { T, 2.5, true, false, hidden, { false, {}, {}, {}, Watch::everyFrame }, 0, false, false },
                     { T, 3, false, false, hidden, { false, {}, {}, {}, Watch::fewTimesASecond }, 0, false, true },
                 } },
             { "a lifted bar: ridden only when asked",
                 true,
                 false,
                 {
                     { T, 0, false, false, { barAt(886) }, { false, {}, {}, 0.3, {} }, 0, false, false },
                     { T, 0.3, false, false, { barAt(886) }, { true, 10, {}, {}, Watch::everyFrame }, std::nullopt, true, true },
                     // Out; the bar goes while the pointer stays: in, and a touch counted from 20.5.
                     { T, 20, false, true, {}, { true, {}, {}, {}, Watch::fewTimesASecond }, 20.5, false, false },
                     { T, 20.6, false, false, { barAt(886) }, { false, {}, {}, 20.8, {} }, 20.5, false, false },
                 } },
             { "a lifted bar ignored without the rule",
                 false,
                 false,
                 {
                     { T, 0, false, false, { barAt(905) }, { false, {}, {}, 0.3, {} }, 0, false, false },
                     { T, 0.3, false, false, { barAt(905) }, { false, {}, {}, {}, Watch::everyFrame }, 0, false, true },
                     { T, 0.4, false, false, { barAt(882) }, { true, {}, 0.75, {}, Watch::everyFrame }, std::nullopt, true, true },
                     { N, 1, false, true, {}, { true, {}, {}, {}, Watch::fewTimesASecond }, std::nullopt, false, false },
                 } },
             { "kept away: no touch after the bar left",
                 true,
                 true,
                 {
                     { T, 0, false, false, { barAt(880) }, { false, {}, {}, 0.3, {} }, 0, false, false },
                     { T, 0.3, false, false, { barAt(880) }, { true, 4.0, {}, {}, Watch::everyFrame }, std::nullopt, true, true },
                     { T, 5, false, true, {}, { true, {}, {}, {}, Watch::fewTimesASecond }, std::nullopt, false, false },
                 } },
         }) {
        SCOPED_TRACE(timeline.name);
        // A fresh reveal for each timeline, kept across its steps. Sharing one would let an old
        // touch or an open strip leak into the next timeline.
        MenuBarReveal reveal;
        auto const rules = MenuBarReveal::Rules::make(0.3, timeline.ridesLiftedBar);
        for (auto const& step : timeline.steps) {
            SCOPED_TRACE(step.now);
            int fetches = 0;
            // The frames come through a callback so that look can skip fetching them. The counter
            // shows whether it did.
            auto const look = reveal.look(step.pointer, step.now, strip, rules, step.rideUnderWay, step.barGone, timeline.keptAway, [&] {
                ++fetches;
                return step.bars;
            });
            EXPECT_EQ(look.changed, step.look.changed);
            EXPECT_EQ(look.lifted, step.look.lifted);
            // This has to stop the test on a mismatch, because the expected value is dereferenced
            // below and may be empty.
            ASSERT_EQ(look.shown.has_value(), step.look.shown.has_value());
            if (look.shown) {
                EXPECT_NEAR(*look.shown, *step.look.shown, 1e-12);
            }
            ASSERT_EQ(look.dueAt.has_value(), step.look.dueAt.has_value());
            if (look.dueAt) {
                // Due times are sums such as 10 + 0.3, which doubles do not hold exactly, so they
                // are compared with a tolerance.
                EXPECT_NEAR(*look.dueAt, *step.look.dueAt, 1e-12);
            }
            EXPECT_EQ(look.watch, step.look.watch);
            // An exact comparison works here: touchedAt is the time passed in, or 20.5, which a
            // double holds exactly.
            EXPECT_EQ(reveal.touchedAt, step.touchedAt);
            EXPECT_EQ(reveal.isOut, step.isOut);
            // Frames are fetched at most once per look, and only after the delay, with the strip
            // still in and no ride under way. At 10.2 it is too early, at 2.5 a ride is under way,
            // and at 10.5 the strip is already out.
            EXPECT_EQ(fetches, step.fetched ? 1 : 0);
        }
    }
}

TEST(MenuBarReveal, NextLook)
{
    // The arguments are the due time, the watch interval and now. The next look is at the earlier
    // of the due time and now plus the interval: 5.4 gives 5.25, 5.1 stays 5.1. A due time that is
    // past or equal to now is ignored, as it would otherwise ask for a look at once, again and
    // again. Without an interval there is no next look, even with a due time.
    EXPECT_EQ(MenuBarReveal::nextLook(5.4, 0.25, 5), 5.25);
    EXPECT_EQ(MenuBarReveal::nextLook(4.9, 0.25, 5), 5.25);
    EXPECT_EQ(MenuBarReveal::nextLook(5.1, 0.25, 5), 5.1);
    EXPECT_EQ(MenuBarReveal::nextLook(5.25, 0.25, 5), 5.25);
    EXPECT_EQ(MenuBarReveal::nextLook(5.0, 0.25, 5), 5.25);
    EXPECT_EQ(MenuBarReveal::nextLook(std::nullopt, 0.25, 5), 5.25);
    EXPECT_EQ(MenuBarReveal::nextLook(5.1, std::nullopt, 5), std::nullopt);
    EXPECT_DOUBLE_EQ(seconds(Watch::everyFrame), 1.0 / 60);
    EXPECT_EQ(seconds(Watch::fewTimesASecond), 0.25);
    // make takes the delay and the riding rule and fills in the last two fields itself, so a
    // change to those constants shows up here.
    EXPECT_EQ(MenuBarReveal::Rules::make(0.3, true), (MenuBarReveal::Rules { 0.3, true, 3.0, 0.5 }));
}
