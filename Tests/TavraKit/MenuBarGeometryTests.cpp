/*
 * Checks the arithmetic for following a menu bar that slides in and out, and for telling whether a
 * menu bar item can be seen. The height gives the strip, bars found on screen are matched with
 * that strip, and their position becomes a reveal progress or a ride with a lift.
 * MenuBarRideTiming then corrects a series of measured lifts for the delay in reading them and has
 * to be fed in frame order. Coordinates grow upwards, so a bar that is out of sight has a larger
 * minY than one at rest.
 */
#include "TavraKit/MenuBarFit.hpp"
#include "TavraKit/MenuBarGeometry.hpp"
#include "TavraKit/MenuBarRideTiming.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;
namespace MG = MenuBarGeometry;
using MG::PointerReach;
using MG::Ride;

namespace {

// A 24-point strip at the top of a 1440 × 900 display.
DockRect const strip { 0, 876, 1440, 24 };

DockRect barAt(double minY, double height = 24)
{
    return { 0, minY, 1440, height };
}

}

TEST(MenuBarGeometry, BarHeights)
{
    struct Case {
        char const* name;
        double reserved;
        bool hasMenuBar;
        double notch;
        std::optional<double> drawn;
        std::optional<double> height;
    };
    // The reserved and the drawn height compete and the smaller wins, provided the drawn one is
    // plausible. If the reserved height is too small to be a bar, a plausible drawn height is used
    // alone, then the notch height, then the standard 24 passed in. Without a menu bar there is no
    // height, whatever else is known.
    for (auto const& c : std::vector<Case> {
             { "reserved below drawn", 24, true, 0, 37, 24 },
             { "drawn below reserved", 37, true, 32, 24, 24 },
             { "drawn 3 is not a bar", 37, true, 32, 3, 37 },
             { "drawn 65 is not a bar", 24, true, 0, 65, 24 },
             { "drawn 64 is", 0, true, 0, 64, 64 },
             { "hidden: notch or standard", 0, true, 32, std::nullopt, 32 },
             { "hidden: implausible drawn height", 4, true, 0, 65, 24 },
             { "hidden, drawn known", 0, true, 32, 37, 37 },
             { "no menu bar there", 0, false, 32, 37, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MG::barHeight(c.reserved, c.hasMenuBar, c.notch, 24, c.drawn), c.height);
    }
    // The lower limit is itself excluded while the upper limit of 64 is included, as the table
    // above shows.
    EXPECT_FALSE(MG::isBarHeight(4));
    EXPECT_TRUE(MG::isBarHeight(4.1));
}

TEST(MenuBarGeometry, FindingTheBar)
{
    struct Case {
        char const* name;
        std::vector<DockRect> bars;
        std::optional<std::size_t> index;
        std::optional<double> progress;
    };
    // Progress is how far the bar reaches below the strip's top, divided by the strip's height:
    // minY 880 gives 20 of 24. It is capped at 1, and a bar only 0.4 into the strip has an index
    // but no progress. A match allows 2 points of difference in x and width. A top at 897.9, 2.1
    // below the strip's, is too low.
    for (auto const& c : std::vector<Case> {
             { "none", {}, std::nullopt, std::nullopt },
             { "lowest of two", { barAt(900), barAt(880) }, 1, 20.0 / 24 },
             { "the later on a tie", { barAt(888), barAt(888) }, 1, 0.5 },
             { "0.4 into the strip", { barAt(899.6) }, 0, std::nullopt },
             { "12 into the strip", { barAt(888) }, 0, 0.5 },
             { "resting", { barAt(876) }, 0, 1 },
             { "lower than resting", { barAt(850, 50) }, 0, 1 },
             { "off by 3 in x", { DockRect { 3, 876, 1440, 24 } }, std::nullopt, std::nullopt },
             { "within 2 in width", { DockRect { 2, 876, 1438, 24 } }, 0, 1 },
             { "top more than 2 below", { barAt(870, 27.9) }, std::nullopt, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MG::barIndex(c.bars, strip), c.index);
        auto const progress = MG::revealProgress(c.bars, strip);
        // Stops here on a mismatch, since both values are read below once progress is known to
        // exist.
        ASSERT_EQ(progress.has_value(), c.progress.has_value());
        if (progress) {
            EXPECT_NEAR(*progress, *c.progress, 1e-12);
        }
    }
    // A strip without height would mean dividing by zero, so there is no progress.
    EXPECT_EQ(MG::revealProgress({ DockRect { 0, 900, 1440, 24 } }, DockRect { 0, 900, 1440, 0 }), std::nullopt);
}

TEST(MenuBarGeometry, Rides)
{
    struct Case {
        char const* name;
        std::vector<DockRect> bars;
        bool comingDown;
        std::optional<double> reach;
        Ride ride;
    };
    // The lift is the distance above rest, so minY 886 gives 10. Coming down, half a point or less
    // already counts as down; going up, even 0.2 is reported as a lift, so the start of the
    // movement is not swallowed. The bar is gone once the lift reaches the larger of the strip's
    // height and the reach: 24 is gone without a reach, 30 is still a lift with a reach of 40, and
    // a reach of 10 does not cut off 23.
    for (auto const& c : std::vector<Case> {
             { "no bar", {}, true, std::nullopt, Ride::gone() },
             { "down within half a point", { barAt(876.5) }, true, std::nullopt, Ride::down() },
             { "coming down, lifted", { barAt(886) }, true, std::nullopt, Ride::lifted(10) },
             { "going up, a little", { barAt(876.2) }, false, std::nullopt, Ride::lifted(900.2 + 24 - 924) },
             { "going up the strip's height", { barAt(900) }, false, std::nullopt, Ride::gone() },
             { "going up, reach 40", { barAt(906) }, false, 40, Ride::lifted(30) },
             { "going up, reach below the strip", { barAt(899) }, false, 10, Ride::lifted(23) },
             { "lower than resting", { barAt(870, 29) }, false, std::nullopt, Ride::lifted(0) },
             { "top 2 below the strip's top is not its bar", { barAt(870) }, false, std::nullopt, Ride::gone() },
         }) {
        SCOPED_TRACE(c.name);
        auto const ride = MG::ride(c.bars, strip, c.comingDown, c.reach);
        EXPECT_EQ(ride.kind, c.ride.kind);
        // The tolerance is needed because lifts such as 0.2 come from subtracting larger numbers.
        EXPECT_NEAR(ride.lift, c.ride.lift, 1e-9);
    }
}

TEST(MenuBarGeometry, SnappingOwnersAndPointer)
{
    // Rounds to whole device pixels: at a scale of 2, 10.3 is 20.6 pixels, rounded to 21 and so
    // 10.5. A scale of 0 is treated as 1, and halves round away from zero.
    EXPECT_EQ(MG::snapped(10.3, 2), 10.5);
    EXPECT_EQ(MG::snapped(10.3, 0), 10);
    EXPECT_EQ(MG::snapped(10.25, 2), 10.5);
    EXPECT_EQ(MG::snapped(-10.5, 0), -11);

    std::vector<DockRect> const owners { { 0, 876, 700, 24 } };
    // The result lists the rectangles that no owner covers, with 2 points of leeway. The second
    // sticks out by exactly 2 on the left and is covered; the third ends at 703 against 700 and is
    // not. Without owners, nothing is covered.
    std::vector<DockRect> const rects { { 10, 876, 100, 24 }, { -2, 878, 702, 22 }, { 600, 876, 103, 24 }, { 10, 870, 100, 27 }, { 800, 876, 50, 24 } };
    EXPECT_EQ(MG::indices(rects, owners), (std::vector<std::size_t> { 2, 3, 4 }));
    EXPECT_EQ(MG::indices(rects, {}), (std::vector<std::size_t> { 0, 1, 2, 3, 4 }));

    struct Case {
        double x;
        double y;
        PointerReach reach;
    };
    // The top zone runs from 2 below to 1 above the strip's top at 900. Below it, near extends to
    // the given distance of 10, so 890 is near and 889.9 is away although it still lies within the
    // strip. Both side edges count as inside.
    for (auto const& c : std::vector<Case> {
             { 100, 901, PointerReach::top },
             { 100, 901.5, PointerReach::away },
             { 100, 898, PointerReach::top },
             { 100, 897, PointerReach::near },
             { 100, 890, PointerReach::near },
             { 100, 889.9, PointerReach::away },
             { 0, 900, PointerReach::top },
             { 1440, 900, PointerReach::top },
             { 1440.1, 900, PointerReach::away },
         }) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(MG::pointerReach(c.x, c.y, strip, 10), c.reach);
    }
    // A touch starts only at the top and keeps its first time while the pointer stays at the top
    // or near, so small movements do not restart the wait. Being near does not start one, and
    // moving away clears it.
    EXPECT_EQ(MG::touchedAt(std::nullopt, PointerReach::top, 5), 5);
    EXPECT_EQ(MG::touchedAt(3.0, PointerReach::top, 5), 3);
    EXPECT_EQ(MG::touchedAt(3.0, PointerReach::near, 5), 3);
    EXPECT_EQ(MG::touchedAt(std::nullopt, PointerReach::near, 5), std::nullopt);
    EXPECT_EQ(MG::touchedAt(3.0, PointerReach::away, 5), std::nullopt);
    // The new touch is dated half a second ahead, so the wait counts from 20.5 and not from the
    // hide at 20.
    EXPECT_EQ(MG::touchAfterHide(PointerReach::near, false, 20, 0.5), 20.5);
    EXPECT_EQ(MG::touchAfterHide(PointerReach::top, true, 20, 0.5), std::nullopt);
    EXPECT_EQ(MG::touchAfterHide(PointerReach::away, false, 20, 0.5), std::nullopt);
    // The wait is over at the exact moment it ends: 10 + 0.25 is due at 10.25.
    EXPECT_TRUE(MG::touchIsDue(10, 0.25, 10.25));
    EXPECT_FALSE(MG::touchIsDue(10, 0.25, 10.2499));
}

TEST(MenuBarRideTiming, Timelines)
{
    double const frame = 1.0 / 60;
    struct Call {
        double read;
        double shownAt;
        bool comingDown;
        double lift;
    };
    struct Timeline {
        char const* name;
        std::vector<Call> calls;
    };
    // The answer adds the last change to the reading, as a guess one frame ahead: after 4, a
    // reading of 8 gives 12. In the second timeline 10 arrives two frames after 8 was first seen,
    // so the change is 1 a frame and the answer 11; remembering the repeated 8 would have made it
    // 12. The guess does not go below rest, but a reading that is already negative is passed on. A
    // frame time that does not advance starts afresh without a guess.
    for (auto const& timeline : std::vector<Timeline> {
             { "coming down lands on rest",
                 {
                     { 8, 0, true, 8 },
                     { 4, frame, true, 0 },
                 } },
             { "going up leads by a frame",
                 {
                     { 4, 0, false, 4 },
                     { 8, frame, false, 12 },
                     // The same read again: the last answer, nothing remembered.
                     { 8, 2 * frame, false, 12 },
                     { 10, 3 * frame, false, 11 },
                 } },
             { "coming down never below the read when slowing",
                 {
                     { 20, 0, true, 20 },
                     { 16, frame, true, 12 },
                     { 15, 2 * frame, true, 14 },
                 } },
             { "a negative read stays",
                 {
                     { 4, 0, true, 4 },
                     { -1, frame, true, -1 },
                 } },
             { "two calls at the same frame time restart",
                 {
                     { 4, 1, false, 4 },
                     { 8, 1, false, 8 },
                     { 12, 1 + frame, false, 16 },
                 } },
             { "an earlier frame time restarts",
                 {
                     { 4, 1, true, 4 },
                     { 3.3, 0.5, true, 3.5 },
                 } },
             { "snapped to half points",
                 {
                     { 3.3, 0, true, 3.5 },
                     { 3.1, frame, true, 3 },
                 } },
         }) {
        SCOPED_TRACE(timeline.name);
        // Holds the previous reading, so each timeline starts with its own.
        MenuBarRideTiming timing;
        for (auto const& call : timeline.calls) {
            SCOPED_TRACE(call.shownAt);
            // The last argument is the scale, so answers land on half points. A reading of 3.1
            // after 3.3 is guessed at 2.9 and snapped to 3.
            EXPECT_NEAR(timing.lift(call.read, call.shownAt, frame, call.comingDown, 2), call.lift, 1e-9);
        }
    }
    EXPECT_EQ(MenuBarRideTiming::readLagFrames, 1);
}

TEST(MenuBarFit, HiddenItems)
{
    DockRect const laptop { 0, 0, 1512, 982 };
    // The notch spans x from 663.5 to 848.5, which the cases beside and under it are measured
    // against.
    DockRect const gap { 663.5, 950, 185, 32 };
    DockRect const second { 1512, 0, 1920, 1080 };
    std::vector<MenuBarFit::Display> const displays { { laptop, gap }, { second, std::nullopt } };
    struct Case {
        char const* name;
        std::optional<DockRect> item;
        bool occluded;
        bool hidden;
    };
    // An item is visible only if it has a size, is not occluded, lies wholly within one display
    // and does not overlap that display's gap. Touching is allowed: starting at 848.5 or ending at
    // 1512 is fine. An item from 1500 to 1530 is hidden although both displays together would
    // cover it.
    for (auto const& c : std::vector<Case> {
             { "no window", std::nullopt, false, true },
             { "parked at width 0", DockRect { 1200, 950, 0, 32 }, false, true },
             { "no height", DockRect { 1200, 950, 30, 0 }, false, true },
             { "occluded", DockRect { 1200, 950, 30, 32 }, true, true },
             { "in the clear", DockRect { 1200, 950, 30, 32 }, false, false },
             { "partly under the notch", DockRect { 840, 950, 30, 32 }, false, true },
             { "right beside the notch", DockRect { 848.5, 950, 30, 32 }, false, false },
             { "right edge on the display's edge", DockRect { 1482, 950, 30, 32 }, false, false },
             { "straddling the right edge", DockRect { 1500, 950, 30, 32 }, false, true },
             { "second display, no notch", DockRect { 2500, 1058, 30, 22 }, false, false },
             { "second display, straddling its left edge", DockRect { 1500, 1000, 30, 22 }, false, true },
             { "off every display", DockRect { 5000, 950, 30, 32 }, false, true },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MenuBarFit::isHidden(c.item, c.occluded, displays), c.hidden);
    }
    // The shortcut is inserted as given and the whole sentence is compared, so a change of wording
    // has to be made here too.
    EXPECT_EQ(MenuBarFullText::detail("⌥⌘T"),
        "macOS hides the Tavras icon. Open Tavras with ⌥⌘T or from the Dock. You can turn off other apps' icons in System Settings \u203A Menu Bar.");
}
