/*
 * Checks the Dock's motion arithmetic: a timing curve, the duration of a slide, the glide of
 * several rectangles towards moving targets, and the ride of an offset above a floor. Time is
 * always passed in as a number, so the tests never wait and can also step backwards or use
 * undefined times. DockGlide and DockRide keep state between calls; their main tables therefore
 * run one object through successive rows, and the order of those rows is part of the test. The
 * curve and slide tables have independent rows.
 */
#include "TavraKit/DockGlide.hpp"
#include "TavraKit/DockRide.hpp"
#include "TavraKit/DockSlide.hpp"
#include "TavraKit/UnitBezier.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace tavras;

namespace {

double const undefinedNumber = std::numeric_limits<double>::quiet_NaN();
double const infinity = std::numeric_limits<double>::infinity();

}

TEST(UnitBezier, ValuesAlongTheCurve)
{
    // This curve is symmetric about its middle, which is why the values at a quarter and at three
    // quarters, 0.151 and 0.849, add up to 1.
    UnitBezier const ease { 0.35, 0, 0.65, 1 };
    UnitBezier const reveal { 0.4, 0, 1, 1 };
    struct Case {
        char const* name;
        UnitBezier curve;
        double at;
        double value;
        double tolerance;
    };
    // A tolerance of 0 demands the exact number: at and beyond both ends the curve must give 0 or
    // 1 itself, without a rounding remainder. An undefined time counts as the start.
    Case const cases[] = {
        { "ease middle", ease, 0.5, 0.5, 1e-8 },
        { "ease quarter", ease, 0.25, 0.151, 1e-3 },
        { "ease three quarters", ease, 0.75, 0.849, 1e-3 },
        { "reveal middle", reveal, 0.5, 0.325, 1e-3 },
        { "before the start", ease, -1, 0, 0 },
        { "at the start", reveal, 0, 0, 0 },
        { "at the end", ease, 1, 1, 0 },
        { "after the end", reveal, 2, 1, 0 },
        { "undefined time", ease, undefinedNumber, 0, 0 },
        { "endless time", ease, infinity, 1, 0 },
        { "linear", { 0, 0, 1, 1 }, 0.3, 0.3, 1e-8 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.value(c.at), c.value, c.tolerance);
    }
}

TEST(DockSlide, AutoHideTimingFollowsTheTimeModifier)
{
    struct Case {
        char const* name;
        bool out;
        double modifier;
        double remaining;
        DockSlide::Timing timing;
    };
    // The duration is a base of 0.24 seconds for hiding or 0.25 for revealing, times the modifier,
    // times the share remaining. Half a hide takes 0.24 * 1 * 0.5 = 0.12, and a reveal with
    // modifier 2 takes 0.5. The share is capped at 1, and a negative or undefined factor gives 0
    // seconds, while the curve still follows the direction.
    Case const cases[] = {
        { "hide, half left", false, 1, 0.5, { 0.12, DockSlide::hideCurve } },
        { "hide, all of it", false, 1, 1, { 0.24, DockSlide::hideCurve } },
        { "reveal, twice as slow", true, 2, 1, { 0.5, DockSlide::revealCurve } },
        { "remaining above 1 counts as 1", true, 1, 3, { 0.25, DockSlide::revealCurve } },
        { "no time modifier", true, 0, 1, { 0, DockSlide::revealCurve } },
        { "negative time modifier", false, -1, 1, { 0, DockSlide::hideCurve } },
        { "nothing remaining", false, 1, 0, { 0, DockSlide::hideCurve } },
        { "undefined modifier", false, undefinedNumber, 1, { 0, DockSlide::hideCurve } },
        { "undefined remaining", true, 1, undefinedNumber, { 0, DockSlide::revealCurve } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockSlide::autoHide(c.out, c.modifier, c.remaining), c.timing);
    }
    EXPECT_EQ(DockSlide::fadeSeconds, 0.2);
}

TEST(DockGlide, EasesTowardsTheTargetsUntilAllHaveLanded)
{
    DockGlide::Frames const from { { "dock", { 0, 0, 100, 60 } }, { "trash", { 500, 0, 50, 50 } } };
    DockGlide::Frames const to { { "dock", { 100, 0, 100, 60 } }, { "trash", { 500, 100, 50, 50 } } };
    // The share of the distance covered after one time constant, about 0.632. The constant is 0.04
    // seconds, so the step from 10 to 10.04 moves the dock from 0 to about 63.2.
    double const share = 1 - std::exp(-1.0);

    DockGlide glide;
    struct Row {
        char const* name;
        std::function<DockGlide::Frames(DockGlide&)> event;
        DockGlide::Frames answer;
        DockGlide::Frames frames;
        std::optional<double> lastStep;
    };
    DockGlide::Frames const firstStep { { "dock", { 100 * share, 0, 100, 60 } }, { "trash", { 500, 100 * share, 50, 50 } } };
    // The rows share one glide, so each starts from what the one before it left. The step back in
    // time moves nothing yet sets lastStep to 10.03, and the next step measures from there: 0.97
    // seconds are over 24 time constants, so what is left is tiny and the frames snap to their
    // targets.
    Row const rows[] = {
        { "not gliding: the targets as they are", [&](auto& g) { return g.step(to, 5); }, to, {}, std::nullopt },
        { "start", [&](auto& g) { g.start(from, 10); return g.frames; }, from, from, 10 },
        { "a second start changes nothing", [&](auto& g) { g.start(to, 10.5); return g.frames; }, from, from, 10 },
        { "a step at the same time moves nothing", [&](auto& g) { return g.step(to, 10); }, from, from, 10 },
        { "one time constant later", [&](auto& g) { return g.step(to, 10.04); }, firstStep, firstStep, 10.04 },
        { "a step back in time moves nothing", [&](auto& g) { return g.step(to, 10.03); }, firstStep, firstStep, 10.03 },
        { "long after: landed, exactly", [&](auto& g) { return g.step(to, 11); }, to, {}, std::nullopt },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        // The event must run once and before the checks below, because it changes the glide they
        // look at.
        auto const answer = row.event(glide);
        // Equal sizes together with at(), which throws for a missing key, prove that both maps
        // have the same keys. Widths and heights aren't compared; they are the same in the start
        // and the targets.
        ASSERT_EQ(answer.size(), row.answer.size());
        for (auto const& [key, rect] : row.answer) {
            SCOPED_TRACE(key);
            EXPECT_NEAR(answer.at(key).minX, rect.minX, 1e-9);
            EXPECT_NEAR(answer.at(key).minY, rect.minY, 1e-9);
        }
        EXPECT_EQ(glide.frames.size(), row.frames.size());
        EXPECT_EQ(glide.lastStep, row.lastStep);
        EXPECT_EQ(glide.isGliding(), row.lastStep.has_value());
    }
}

TEST(DockGlide, KeysComeAndGoAndUndefinedNumbersLandAtOnce)
{
    struct Case {
        char const* name;
        DockGlide::Frames from;
        DockGlide::Frames to;
        double dt;
        bool landed;
    };
    // A step of 0.001 seconds covers only about 2.5 percent of the way, so 0.25 shrinks to about
    // 0.244 and 0.3 to about 0.293, on either side of the landing limit. Undefined numbers must
    // end the glide, since a distance that can't be compared would never come within the limit.
    Case const cases[] = {
        { "within a quarter point", { { "a", { 0, 0, 10, 10 } } }, { { "a", { 0.25, -0.25, 10.25, 9.75 } } }, 0.001, true },
        { "just beyond a quarter point", { { "a", { 0, 0, 10, 10 } } }, { { "a", { 0.3, 0, 10, 10 } } }, 0.001, false },
        { "a new key starts at its target", { { "a", { 0, 0, 10, 10 } } }, { { "b", { 300, 0, 10, 10 } } }, 0.001, true },
        { "no targets", { { "a", { 0, 0, 10, 10 } } }, {}, 0.001, true },
        { "an undefined target", { { "a", { 0, 0, 10, 10 } } }, { { "a", { undefinedNumber, 0, 10, 10 } } }, 0.001, true },
        { "an undefined start", { { "a", { undefinedNumber, 0, 10, 10 } } }, { { "a", { 0, 0, 10, 10 } } }, 0.001, true },
        { "an undefined time", { { "a", { 0, 0, 10, 10 } } }, { { "a", { 50, 0, 10, 10 } } }, undefinedNumber, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        DockGlide glide;
        glide.start(c.from, 1);
        auto const answer = glide.step(c.to, 1 + c.dt);
        EXPECT_EQ(glide.isGliding(), !c.landed);
        // Landing clears the stored frames, while the answer still holds one frame for each
        // target.
        if (c.landed) {
            EXPECT_EQ(answer.size(), c.to.size());
            EXPECT_TRUE(glide.frames.empty());
        }
    }
    // Keys missing from the targets are dropped while gliding on.
    DockGlide glide;
    // The step of 0.01 seconds is a quarter of the time constant, so "a" covers about 22 of its
    // 100 points and the glide goes on.
    glide.start({ { "a", { 0, 0, 10, 10 } }, { "gone", { 0, 0, 1, 1 } } }, 0);
    glide.step({ { "a", { 100, 0, 10, 10 } } }, 0.01);
    EXPECT_EQ(glide.frames.count("gone"), 0u);
    EXPECT_TRUE(glide.isGliding());
    glide.stop();
    // After stop() nothing of the old glide remains, neither frames nor a last step that a later
    // start could pick up.
    EXPECT_EQ(glide, DockGlide {});
}

TEST(DockRide, EasesAndFallsBackOntoTheFloor)
{
    DockRide ride;
    // The time to fall 100 points at 1400 points per second squared, from distance = gravity *
    // time * time / 2: about 0.378 seconds.
    double const fall = std::sqrt(200.0 / 1400);
    struct Row {
        char const* name;
        std::function<void(DockRide&)> event;
        double at;
        double offset;
        bool moving;
        double endsAt;
    };
    // An offset is the height above the floor's new place. A falling floor leaves it positive and
    // gravity brings it down: 0.2 seconds in, 100 - 700 * 0.04 = 72. A rising floor makes it
    // negative and the curve eases it to 0. The modifier 2 stretches the lifting slide to 0.25 * 2
    // = 0.5 seconds, but neither the fall nor the slide of nothing, which stays at 0.24. Motion is
    // already over at the end time itself.
    Row const rows[] = {
        { "at rest", [](auto&) { }, 0, 0, false, 0 },
        { "the floor falls 100 points", [](auto& r) { r.floorFell(100, 1); }, 1, 100, true, 1 + fall },
        { "falling", [](auto&) { }, 1.2, 100 - 700 * 0.2 * 0.2, true, 1 + fall },
        { "landed", [](auto&) { }, 1 + fall, 0, false, 1 + fall },
        { "long after, never below the floor", [](auto&) { }, 10, 0, false, 1 + fall },
        { "the floor rises 10 points over 0.3 seconds", [](auto& r) { r.floorMoved(10, 20, 0.3, { 0.35, 0, 0.65, 1 }); }, 20, -10, true, 20.3 },
        { "halfway", [](auto&) { }, 20.15, -5, true, 20.3 },
        { "done", [](auto&) { }, 20.3, 0, false, 20.3 },
        { "a slide that lifts the floor", [](auto& r) { r.dockSlid(20, 30, 2); }, 30, -20, true, 30.5 },
        { "a slide that lowers it falls", [](auto& r) { r.dockSlid(-50, 40, 2); }, 40, 50, true, 40 + std::sqrt(100.0 / 1400) },
        { "a slide of nothing eases in place", [](auto& r) { r.dockSlid(0, 50, 2); }, 50.1, 0, true, 50.24 },
        { "a move of no time takes a thousandth", [](auto& r) { r.floorMoved(4, 60, 0, { 0.35, 0, 0.65, 1 }); }, 60, -4, true, 60.001 },
        { "an undefined duration takes a thousandth", [](auto& r) { r.floorMoved(4, 70, undefinedNumber, { 0.35, 0, 0.65, 1 }); }, 70.001, 0, false, 70.001 },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        // Each event replaces the motion before it on the shared ride; rows with an empty event
        // just read the same motion at another time.
        row.event(ride);
        // The eased offsets go through the curve's bisection.
        EXPECT_NEAR(ride.offset(row.at), row.offset, 1e-7);
        EXPECT_EQ(ride.isMoving(row.at), row.moving);
        EXPECT_NEAR(ride.endsAt(), row.endsAt, 1e-12);
    }
    EXPECT_EQ(ride.curve, (UnitBezier { 0.35, 0, 0.65, 1 }));

    DockRide slid;
    slid.dockSlid(0, 5, 1);
    EXPECT_EQ(slid.seconds, 0.24);
    // An eased move has no gravity, which keeps it apart from a fall.
    EXPECT_EQ(slid.gravity, 0);
    EXPECT_EQ(slid.curve, (UnitBezier { 0.35, 0, 0.65, 1 }));
    slid.dockSlid(10, 6, 1);
    // A slide that lifts the floor takes the reveal curve and its 0.25 seconds, unlike the slide
    // of nothing above.
    EXPECT_EQ(slid.curve, (UnitBezier { 0.4, 0, 1, 1 }));
    EXPECT_EQ(slid.seconds, 0.25);
}
