/*
 * These tests cover three small rules for the pointer near a Dock: pushing or resting at a screen
 * edge to bring the Dock to that display, holding during a drag, and noticing when the pointer has
 * left. The first two keep state between events, so their rows form one sequence and depend on
 * those before. The last is a set of pure functions of position and rectangles. All times are
 * handed in, so nothing waits on a real clock.
 */
#include "TavraKit/DockDisplayPush.hpp"
#include "TavraKit/DockDragHold.hpp"
#include "TavraKit/DockHoverExit.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace tavras;

namespace {

double const undefinedNumber = std::numeric_limits<double>::quiet_NaN();

// The state after each event lists, in order, the outward distance gathered, the last push, the
// last move, the start of the rest and the sideways drift.
struct PushRow {
    char const* name;
    std::function<bool(DockDisplayPush&)> event;
    bool moves;
    DockDisplayPush after;
};

// One object runs through all rows, so a wrong state in one row usually shows in the following
// ones too.
void play(std::vector<PushRow> const& rows)
{
    DockDisplayPush push;
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.event(push), row.moves);
        EXPECT_EQ(push.pushed, row.after.pushed);
        EXPECT_EQ(push.lastPush, row.after.lastPush);
        EXPECT_EQ(push.movedAt, row.after.movedAt);
        EXPECT_EQ(push.restSince, row.after.restSince);
        EXPECT_EQ(push.wandered, row.after.wandered);
    }
}

// The values are captured by copy, so the returned event can run after this function has ended. No
// seam distance means that no seam limits the push.
auto pushing(double outward, double along, std::optional<double> fromSeam, double now)
{
    return [=](DockDisplayPush& p) { return p.push(outward, along, fromSeam, now); };
}

auto resting(std::optional<double> fromSeam, double now)
{
    return [=](DockDisplayPush& p) { return p.rested(fromSeam, now); };
}

}

// Pushes add up to a move at 30, as 10 + 10 + 10 does at 0.4; for one second afterwards both
// pushing and resting are ignored. A pause of 0.3 starts the sum again at 10, while 0.2 does not.
// Sideways drift adds up separately: 6 + 1 + 2 = 9 exceeds 8, so the rest starts over at 2.3.
// Closer than 40 to a seam the push is cleared and the pointer counts as newly arrived. A push of
// 30 at exactly 40 moves the Dock at once.
TEST(DockDisplayPush, PushingOnOutwardsMovesTheDock)
{
    // after: pushed, lastPush, movedAt, restSince, wandered
    play({
        { "first push", pushing(10, 0, std::nullopt, 0), false, { 10, 0, std::nullopt, 0, 0 } },
        { "second, 0.2 later", pushing(10, 0, std::nullopt, 0.2), false, { 20, 0.2, std::nullopt, 0, 0 } },
        { "third moves the Dock", pushing(10, 0, std::nullopt, 0.4), true, { 0, std::nullopt, 0.4, std::nullopt, 0 } },
        { "settling: a big push does nothing", pushing(100, 0, std::nullopt, 1.3), false, { 0, std::nullopt, 0.4, std::nullopt, 0 } },
        { "settling: resting does nothing", resting(std::nullopt, 1.39), false, { 0, std::nullopt, 0.4, std::nullopt, 0 } },
        { "a second after the move", pushing(10, 0, std::nullopt, 1.5), false, { 10, 1.5, 0.4, 1.5, 0 } },
        { "0.3 later starts the count again", pushing(10, 0, std::nullopt, 1.8), false, { 10, 1.8, 0.4, 1.5, 0 } },
        { "and again", pushing(10, 0, std::nullopt, 2.1), false, { 10, 2.1, 0.4, 1.5, 0 } },
        { "more sideways than outwards does not count", pushing(5, 6, std::nullopt, 2.2), false, { 10, 2.1, 0.4, 1.5, 6 } },
        { "inwards does not count", pushing(-5, 1, std::nullopt, 2.25), false, { 10, 2.1, 0.4, 1.5, 7 } },
        { "wandering past 8 restarts the rest", pushing(0, 2, std::nullopt, 2.3), false, { 10, 2.1, 0.4, 2.3, 0 } },
        { "near a seam: arrives afresh", pushing(50, 0, 39, 2.35), false, { 0, std::nullopt, 0.4, 2.35, 0 } },
        { "40 from a seam counts", pushing(30, 0, 40, 2.4), true, { 0, std::nullopt, 2.4, std::nullopt, 0 } },
        { "undefined motion counts for nothing", pushing(undefinedNumber, 0, std::nullopt, 3.5), false, { 0, std::nullopt, 2.4, 3.5, 0 } },
    });
}

// A rest of 0.4 moves the Dock: arriving at 10, 10.39 is too early and 10.5 is enough, unless a
// seam is within 40. Drift of exactly 8 is tolerated, whereas 9 starts the rest over at 11.5, so
// 11.8 is too early and 11.9 moves. At 11.4 the rest is long enough, but only 0.9 has passed since
// the last move.
TEST(DockDisplayPush, RestingAtTheEdgeMovesTheDock)
{
    play({
        { "no rest yet", resting(std::nullopt, 0), false, {} },
        { "arrive", [](auto& p) { p.arrive(10); return false; }, false, { 0, std::nullopt, std::nullopt, 10, 0 } },
        { "not long enough", resting(std::nullopt, 10.39), false, { 0, std::nullopt, std::nullopt, 10, 0 } },
        { "a small slide along the edge", pushing(0, 8, std::nullopt, 10.3), false, { 0, std::nullopt, std::nullopt, 10, 8 } },
        { "near a seam", resting(39.9, 10.5), false, { 0, std::nullopt, std::nullopt, 10, 8 } },
        { "long enough", resting(std::nullopt, 10.5), true, { 0, std::nullopt, 10.5, std::nullopt, 0 } },
        { "arrive again", [](auto& p) { p.arrive(10.6); return false; }, false, { 0, std::nullopt, 10.5, 10.6, 0 } },
        { "rested, but settling", resting(std::nullopt, 11.4), false, { 0, std::nullopt, 10.5, 10.6, 0 } },
        { "slides more than 8", pushing(0, 9, std::nullopt, 11.5), false, { 0, std::nullopt, 10.5, 11.5, 0 } },
        { "the rest started over", resting(std::nullopt, 11.8), false, { 0, std::nullopt, 10.5, 11.5, 0 } },
        { "rested again", resting(std::nullopt, 11.9), true, { 0, std::nullopt, 11.9, std::nullopt, 0 } },
    });

    DockDisplayPush push;
    EXPECT_EQ(push.restLeft(5), std::nullopt);
    push.arrive(10);
    EXPECT_NEAR(*push.restLeft(10.1), 0.3, 1e-12);
    // The remaining time is not cut off at zero: 0.4 - 1 = -0.6 means the rest is overdue.
    EXPECT_NEAR(*push.restLeft(11), -0.6, 1e-12);
    push.movedAt = 3;
    push.reset();
    // A reset keeps the time of the last move, so it cannot be used to skip the settling second.
    EXPECT_EQ(push, (DockDisplayPush { 0, std::nullopt, 3, std::nullopt, 0 }));
}

TEST(DockDragHold, HoldsForTheRestOfTheDrag)
{
    DockDragHold hold;
    struct Row {
        bool reach;
        bool buttonDown;
        bool holds;
    };
    // Once reached, the hold lasts until the button is up, and the next press starts without it.
    // The last row shows that reaching with no button down holds nothing.
    Row const rows[] = {
        { false, true, false },
        { true, true, true },
        { false, true, true },
        { false, false, false },
        { false, true, false },
        { true, false, false },
    };
    int step = 0;
    for (auto const& row : rows) {
        SCOPED_TRACE(step++);
        // Reaching is reported before the question, as the answer for a released button clears the
        // hold.
        if (row.reach)
            hold.reached();
        EXPECT_EQ(hold.holds(row.buttonDown), row.holds);
        EXPECT_EQ(hold.isHolding, row.holds);
    }
}

TEST(DockHoverExit, SolidPartsHoldThePointerWithinTwoPoints)
{
    // Rectangles are x, y, width and height, so this one spans x 100 to 500 and y 0 to 60. With
    // the margin of 2, points from x 98 and up to y 62 still count.
    std::vector<DockRect> const solid { { 100, 0, 400, 60 } };
    DockRect const strip { 0, 0, 1440, 4 };
    DockRect const previews { 200, 70, 200, 150 };
    struct Case {
        char const* name;
        double x;
        double y;
        bool over;
        bool holdsOut;
    };
    Case const cases[] = {
        { "inside", 300, 30, true, true },
        { "exactly 2 outside the top", 300, 62, true, true },
        { "further outside the top", 300, 62.01, false, false },
        { "exactly 2 left of it", 98, 30, true, true },
        { "over the strip only", 20, 2, false, true },
        { "over the previews only", 300, 150, false, true },
        { "over nothing", 700, 300, false, false },
        { "undefined", undefinedNumber, 30, false, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockHoverExit::isOver(c.x, c.y, solid), c.over);
        EXPECT_EQ(DockHoverExit::holdsOut(c.x, c.y, solid, strip, previews), c.holdsOut);
        // Without strip and previews, only the solid parts can hold the pointer.
        EXPECT_EQ(DockHoverExit::holdsOut(c.x, c.y, solid, std::nullopt, std::nullopt), c.over);
        // Settling needs the pointer off the solid parts and both flags clear; either flag alone
        // prevents it. An undefined position counts as off, so it settles.
        EXPECT_EQ(DockHoverExit::settles(c.x, c.y, solid, false, false), !c.over);
        EXPECT_FALSE(DockHoverExit::settles(c.x, c.y, solid, true, false));
        EXPECT_FALSE(DockHoverExit::settles(c.x, c.y, solid, false, true));
    }
    EXPECT_FALSE(DockHoverExit::isOver(0, 0, {}));
}
