/*
 * Moves windows clear of the Dock and makes a repeated zoom switch between the cleared frame and
 * the one before it. cleared() yields a trimmed frame or nothing, next() builds on that and
 * returns a move together with the zoom to pass in next time, and zoomFromUnderDock() covers a
 * window that already rests under the Dock. The rule keeps no state here: the caller holds the
 * zoom and hands it back.
 */
#include "TavraKit/WindowClearanceRule.hpp"

#include <gtest/gtest.h>

using namespace tavras;
namespace Rule = WindowClearanceRule;

namespace {

// Rectangles are x, y, width and height with y growing upwards, so the bottom strip starts at 0
// and "top half" at 437.5.
DockRect const visible { 0, 0, 1440, 875 };
// The strips are 80 deep but shorter than their edge, so a window can also miss one sideways.
DockRect const bottomStrip { 400, 0, 640, 80 };
DockRect const leftStrip { 0, 200, 80, 500 };
DockRect const rightStrip { 1360, 200, 80, 500 };

}

TEST(WindowClearanceRule, ClearingAtEachEdge)
{
    struct Case {
        char const* name;
        DockRect frame;
        DockOrientation edge;
        bool hides;
        std::optional<DockRect> cleared;
    };
    using enum DockOrientation;
    // Clearing moves the near edge by the strip's depth and leaves the far edge in place: y 10
    // with height 865 becomes 90 with 785, and the top stays at 875. A window counts as touching
    // up to 24 points from the edge. Expected nullopt means it is left alone.
    Case const cases[] = {
        { "full window", { 0, 0, 1440, 875 }, bottom, false, DockRect { 0, 80, 1440, 795 } },
        { "bottom half", { 0, 0, 1440, 440 }, bottom, false, DockRect { 0, 80, 1440, 360 } },
        { "inset keeps its gap", { 0, 10, 1440, 865 }, bottom, false, DockRect { 0, 90, 1440, 785 } },
        { "snap reaches 24", { 0, 24, 1440, 851 }, bottom, false, DockRect { 0, 104, 1440, 771 } },
        { "25 is beyond the snap", { 0, 25, 1440, 850 }, bottom, false, std::nullopt },
        { "floating window", { 300, 100, 800, 600 }, bottom, false, std::nullopt },
        { "the Dock hides itself", { 0, 0, 1440, 875 }, bottom, true, std::nullopt },
        { "already clear", { 0, 80, 1440, 795 }, bottom, false, std::nullopt },
        { "top half", { 0, 437.5, 1440, 437.5 }, bottom, false, std::nullopt },
        { "off to the side", { 1500, 0, 400, 875 }, bottom, false, std::nullopt },
        { "left: full", { 0, 0, 1440, 875 }, left, false, DockRect { 80, 0, 1360, 875 } },
        { "left: left half", { 0, 0, 720, 875 }, left, false, DockRect { 80, 0, 640, 875 } },
        { "left: right half untouched", { 720, 0, 720, 875 }, left, false, std::nullopt },
        { "right: full", { 0, 0, 1440, 875 }, right, false, DockRect { 0, 0, 1360, 875 } },
        { "right: right half inset by 6", { 720, 0, 714, 875 }, right, false, DockRect { 720, 0, 634, 875 } },
        { "right: left half untouched", { 0, 0, 720, 875 }, right, false, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever is neither bottom nor left gets the right strip, so a new edge would need a
        // branch of its own.
        auto const strip = c.edge == bottom ? bottomStrip : c.edge == left ? leftStrip : rightStrip;
        EXPECT_EQ(Rule::cleared(c.frame, visible, strip, c.edge, c.hides), c.cleared);
    }
    // A strip reaching past the visible area is cut at its edge.
    EXPECT_EQ(Rule::cleared({ 0, 0, 1440, 875 }, visible, { 0, -20, 1440, 2000 }, bottom, false), (DockRect { 0, 875, 1440, 0 }));
}

TEST(WindowClearanceRule, ZoomTogglesBetweenTheClearedFrameAndTheOneBefore)
{
    DockRect const full { 0, 0, 1440, 875 };
    DockRect const cleared { 0, 80, 1440, 795 };
    DockRect const resting { 200, 200, 600, 400 };
    // Holds the proposed frame, visible area and strip fixed, so results differ just by the
    // settled frame, how long it has rested and the kept zoom.
    auto const step = [&](std::optional<DockRect> settled, double seconds, std::optional<Rule::Zoom> zoom) {
        return Rule::next(full, settled, seconds, zoom, visible, bottomStrip, DockOrientation::bottom, false);
    };
    auto const first = step(resting, 3.0, std::nullopt);
    // The next line dereferences the move, so an empty one has to stop the test.
    ASSERT_TRUE(first);
    // The first zoom goes to the cleared frame and remembers the resting frame as the way back.
    EXPECT_EQ(*first, (Rule::Move { cleared, Rule::Zoom { resting, cleared } }));

    struct Case {
        char const* name;
        std::optional<DockRect> settled;
        double seconds;
        std::optional<Rule::Zoom> zoom;
        std::optional<Rule::Move> move;
    };
    Rule::Zoom const kept { resting, cleared };
    // Half a second of rest is enough to count as settled. At 0.4 the old zoom is kept, so a frame
    // seen in mid-animation does not replace the one to return to. Going back drops the zoom, so
    // the zoom after that starts anew. Without a settled frame there is nothing to return to, and
    // the kept zoom is dropped as well.
    Case const cases[] = {
        { "second zoom after resting puts it back", cleared, 0.5, kept, Rule::Move { resting, std::nullopt } },
        { "within 2 points counts as there", DockRect { 2, 82, 1438, 793 }, 0.5, kept, Rule::Move { resting, std::nullopt } },
        { "still settling keeps the old before", cleared, 0.4, kept, Rule::Move { cleared, kept } },
        { "rested elsewhere starts afresh", DockRect { 10, 300, 500, 300 }, 5, kept, Rule::Move { cleared, Rule::Zoom { { 10, 300, 500, 300 }, cleared } } },
        { "no settled frame keeps no zoom", std::nullopt, 5, kept, Rule::Move { cleared, std::nullopt } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(step(c.settled, c.seconds, c.zoom), c.move);
    }
    // Zoomed to another place than the kept cleared frame: a new zoom.
    auto const half = Rule::next({ 0, 0, 1440, 440 }, cleared, 1.0, kept, visible, bottomStrip, DockOrientation::bottom, false);
    // The half window clears to a height of 360, not the kept 795, so the settled frame becomes
    // the new one to return to.
    EXPECT_EQ(half, (Rule::Move { DockRect { 0, 80, 1440, 360 }, Rule::Zoom { cleared, { 0, 80, 1440, 360 } } }));
    // A proposed frame that needs no clearing gives no move, even with a zoom in hand.
    EXPECT_FALSE(Rule::next({ 300, 100, 800, 600 }, resting, 1.0, kept, visible, bottomStrip, DockOrientation::bottom, false));
}

TEST(WindowClearanceRule, ZoomFromUnderTheDock)
{
    DockRect const under { 0, 0, 1440, 875 };
    DockRect const target { 200, 200, 600, 400 };
    // The window rests under the Dock and the zoom would take it to the smaller target. It goes to
    // the cleared frame instead, with the target kept for the next zoom.
    EXPECT_EQ(Rule::zoomFromUnderDock(target, under, 1.0, visible, bottomStrip, DockOrientation::bottom),
        (Rule::Move { DockRect { 0, 80, 1440, 795 }, Rule::Zoom { target, { 0, 80, 1440, 795 } } }));
    // Each of these four breaks one condition: too short a rest, a target close to the current
    // frame, a target that touches the Dock's edge itself, and a window that was not under the
    // Dock.
    EXPECT_FALSE(Rule::zoomFromUnderDock(target, under, 0.4, visible, bottomStrip, DockOrientation::bottom));
    EXPECT_FALSE(Rule::zoomFromUnderDock({ 1, 1, 1440, 875 }, under, 1.0, visible, bottomStrip, DockOrientation::bottom));
    EXPECT_FALSE(Rule::zoomFromUnderDock({ 0, 0, 1440, 440 }, under, 1.0, visible, bottomStrip, DockOrientation::bottom));
    EXPECT_FALSE(Rule::zoomFromUnderDock(target, { 300, 100, 800, 600 }, 1.0, visible, bottomStrip, DockOrientation::bottom));
}

TEST(WindowClearanceRule, CloseMeansTwoPointsInEveryComponent)
{
    DockRect const a { 10, 10, 100, 100 };
    // Exactly 2 points still count, and x, y, width and height are judged separately: 102.5
    // against 100 fails by itself.
    EXPECT_TRUE(Rule::isClose(a, { 12, 8, 102, 98 }));
    EXPECT_FALSE(Rule::isClose(a, { 10, 10, 100, 102.5 }));
    EXPECT_FALSE(Rule::isClose(a, { 7.5, 10, 100, 100 }));
}
