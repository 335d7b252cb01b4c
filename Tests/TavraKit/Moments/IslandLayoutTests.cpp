/*
 * Checks the island's inner layout, the areas the pointer must reach or stay in, the spring
 * figures, the card edge and the hover state machine. The layout tests call plain functions with
 * fixed rectangles, whereas IslandHover keeps a phase between samples and must be fed in time
 * order. Each sample says whether the pointer is in the entering and staying areas; update returns
 * a change if one is due, and deadline gives the next time to look.
 */
#include "TavraKit/Moments/CardEdge.hpp"
#include "TavraKit/Moments/IslandHover.hpp"
#include "TavraKit/Moments/IslandLayout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tavras;
using Shape = IslandGeometry::Shape;
namespace IL = IslandLayout;

TEST(IslandLayout, ContentAndViewRectangles)
{
    DockRect const notch { 663.5, 950, 185, 32 };
    DockRect const shortFrame { 588.5, 904, 335, 78 };
    DockRect const openFrame { 561, 833, 390, 149 };
    struct Case {
        char const* name;
        Shape shape;
        DockRect frame;
        DockRect content;
        DockRect view;
    };
    // The short bar's sides are inset by 18 and its bottom by 8, and the top is 6 below the notch,
    // so the height is 944 - 912 = 32. Open uses 22 at the sides, 14 at the bottom and 10 below
    // the notch. In the last row those insets exceed the frame, and width and height stop at 0.
    // Views match the content except for open, where they get the whole frame.
    for (auto const& c : std::vector<Case> {
             { "notch: a point at the bottom centre", Shape::notch, notch, { 756, 950, 0, 0 }, { 756, 950, 0, 0 } },
             { "wings: the frame", Shape::wings, { 625.5, 950, 261, 32 }, { 625.5, 950, 261, 32 }, { 625.5, 950, 261, 32 } },
             // Content starts below the notch: 950 − 6 at the top.
             { "short", Shape::shortBar, shortFrame, { 606.5, 912, 299, 32 }, { 606.5, 912, 299, 32 } },
             { "open: content inset, views on the frame", Shape::open, openFrame, { 583, 847, 346, 93 }, openFrame },
             // A frame whose top lies below the notch's bottom keeps its own top.
             { "frame under the notch", Shape::shortBar, { 0, 800, 330, 100 }, { 18, 808, 294, 86 }, { 18, 808, 294, 86 } },
             { "too small: no negative sizes", Shape::open, { 0, 945, 30, 20 }, { 22, 959, 0, 0 }, { 0, 945, 30, 20 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IL::contentRect(c.shape, c.frame, notch), c.content);
        EXPECT_EQ(IL::viewRect(c.shape, c.frame, notch), c.view);
    }
    // The open content holds the icon, the row spacing and the controls.
    EXPECT_EQ(IL::openContentHeight, IL::openIconSize + IL::openRowSpacing + IL::controlExtent);
    // The card height leaves out the notch: 93 of content with insets of 10 and 14 makes 117, and
    // a 32 high notch brings the open frame to 149.
    EXPECT_EQ(IL::openCardHeight, IL::openContentHeight + IL::insets(Shape::open).top + IL::insets(Shape::open).bottom);
    // The extent leaves room for a control at its hover size, rounded up to a whole point, so the
    // enlarged control isn't cut off.
    EXPECT_EQ(IL::controlExtent, std::ceil(IL::controlSize * IL::controlHoverScale));
    EXPECT_EQ(IL::openRowsTop(32), 42);
}

TEST(IslandLayout, HoverAreas)
{
    struct Case {
        char const* name;
        DockRect frame;
        DockRect enter;
        DockRect stay;
    };
    // Entering needs the pointer 3 inside the sides and bottom, but staying allows 10 outside
    // them, so small movements at the border don't flip the state. Both areas reach 1 above the
    // frame's top: 836 + 147 and 823 + 160 are both 983 for a top of 982. The inset is at most
    // half the smaller side, so a 2 wide frame ends with a width of 0 and never a negative one.
    for (auto const& c : std::vector<Case> {
             { "open island", { 561, 833, 390, 149 }, { 564, 836, 384, 147 }, { 551, 823, 410, 160 } },
             { "4 high: moved in by 2", { 0, 100, 100, 4 }, { 2, 102, 96, 3 }, { -10, 90, 120, 15 } },
             { "2 wide: moved in by 1", { 0, 100, 2, 40 }, { 1, 101, 0, 40 }, { -10, 90, 22, 51 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IL::hoverEnter(c.frame), c.enter);
        EXPECT_EQ(IL::hoverStay(c.frame), c.stay);
    }
    DockRect const r { 0, 0, 10, 5 };
    EXPECT_TRUE(IL::contains(r, 0, 0));
    // Both far edges count as inside, so even an area of zero width can still be hit along its
    // line.
    EXPECT_TRUE(IL::contains(r, 10, 5));
    EXPECT_FALSE(IL::contains(r, 10.001, 5));
    EXPECT_FALSE(IL::contains(r, 5, -0.001));
}

TEST(IslandLayout, Springs)
{
    // Critical damping is twice the root of stiffness times mass. At or above it the spring never
    // passes its target, so overshoot is 0, and with no damping it swings past by the full
    // distance, which is 1.
    double const critical = 2 * std::sqrt(300.0 * 1.5);
    EXPECT_EQ(IL::overshoot(critical, 300, 1.5), 0);
    EXPECT_EQ(IL::overshoot(critical * 2, 300, 1.5), 0);
    EXPECT_EQ(IL::overshoot(0, 300, 1.5), 1);
    // A damping ratio of 0.5: e^(−π·0.5/√0.75).
    EXPECT_NEAR(IL::overshoot(critical / 2, 300, 1.5), std::exp(-M_PI * 0.5 / std::sqrt(0.75)), 1e-12);
    EXPECT_EQ(IL::criticalSpring(300, 1.5), (IL::SpringParameters { critical, 300 }));
    // Left edge moves 20, right edge 40, bottom 71.
    EXPECT_EQ(IL::springRoom({ 100, 100, 200, 50 }, { 80, 29, 260, 121 }, 0.25), (IL::SpringRoom { 11, 19 }));
    EXPECT_EQ(IL::springRoom({ 100, 100, 200, 50 }, { 100, 100, 200, 50 }, 0.1), (IL::SpringRoom { 1, 1 }));
}

TEST(CardEdge, Contrast)
{
    // Both values are larger when the argument is true, which gives a stronger edge.
    EXPECT_EQ(CardEdge::forContrast(true), (CardEdge { 0.6, 1 }));
    EXPECT_EQ(CardEdge::forContrast(false), (CardEdge { 0.12, 0.5 }));
}

TEST(IslandHover, Timelines)
{
    using Phase = IslandHover::Phase;
    using Change = IslandHover::Change;
    // The phase and deadline are those expected after update has handled this sample, not before
    // it.
    struct Step {
        double now;
        bool entering;
        bool staying;
        std::optional<Change> change;
        Phase phase;
        std::optional<double> deadline;
    };
    struct Timeline {
        char const* name;
        std::vector<Step> steps;
    };
    // Opening takes 0.18 s in the entering area; staying alone doesn't hold an arming phase, but
    // once open it is enough and clears leftAt. A close waits for the later of 0.2 s after leaving
    // and 0.45 s after opening: opened at 10.0 and left at 10.1, that is 10.45 and not 10.3. A
    // sample up to a millisecond early counts, so 10.4491 closes and 10.4489 doesn't. While open
    // with the pointer still there, the deadline is simply 0.3 s after the current sample.
    for (auto const& timeline : std::vector<Timeline> {
             { "opens after the delay",
                 {
                     { 0.0, false, false, std::nullopt, Phase::away(), std::nullopt },
                     { 0.0, true, true, std::nullopt, Phase::arming(0.0), 0.18 },
                     { 0.17, true, true, std::nullopt, Phase::arming(0.0), 0.18 },
                     { 0.18, true, true, Change::open, Phase::open(0.18), 0.48 },
                     { 0.5, true, true, std::nullopt, Phase::open(0.18), 0.8 },
                 } },
             { "a millisecond early still counts",
                 {
                     { 1.0, true, true, std::nullopt, Phase::arming(1.0), 1.18 },
                     { 1.1789, true, true, std::nullopt, Phase::arming(1.0), 1.18 },
                     { 1.1791, true, true, Change::open, Phase::open(1.1791), 1.4791 },
                 } },
             { "leaving while arming",
                 {
                     { 0.0, true, true, std::nullopt, Phase::arming(0.0), 0.18 },
                     { 0.1, false, true, std::nullopt, Phase::away(), std::nullopt },
                     { 0.2, true, true, std::nullopt, Phase::arming(0.2), 0.38 },
                 } },
             { "held open for the minimum",
                 {
                     { 9.82, true, true, std::nullopt, Phase::arming(9.82), 10.0 },
                     { 10.0, true, true, Change::open, Phase::open(10.0), 10.3 },
                     { 10.1, false, false, std::nullopt, Phase::open(10.0, 10.1), 10.45 },
                     { 10.3, false, false, std::nullopt, Phase::open(10.0, 10.1), 10.45 },
                     { 10.4489, false, false, std::nullopt, Phase::open(10.0, 10.1), 10.45 },
                     { 10.4491, false, false, Change::close, Phase::away(), std::nullopt },
                 } },
             { "a return cancels the close",
                 {
                     { 9.82, true, true, std::nullopt, Phase::arming(9.82), 10.0 },
                     { 10.0, true, true, Change::open, Phase::open(10.0), 10.3 },
                     { 10.1, false, false, std::nullopt, Phase::open(10.0, 10.1), 10.45 },
                     { 10.2, false, true, std::nullopt, Phase::open(10.0), 10.5 },
                     { 10.5, false, true, std::nullopt, Phase::open(10.0), 10.8 },
                     { 11.0, false, false, std::nullopt, Phase::open(10.0, 11.0), 11.2 },
                     { 11.198, false, false, std::nullopt, Phase::open(10.0, 11.0), 11.2 },
                     { 11.2, false, false, Change::close, Phase::away(), std::nullopt },
                 } },
             { "a late sample still waits the close delay",
                 {
                     { 0.0, true, true, std::nullopt, Phase::arming(0.0), 0.18 },
                     { 0.18, true, true, Change::open, Phase::open(0.18), 0.48 },
                     { 5.0, false, false, std::nullopt, Phase::open(0.18, 5.0), 5.2 },
                     { 6.0, false, false, Change::close, Phase::away(), std::nullopt },
                     { 6.1, false, false, std::nullopt, Phase::away(), std::nullopt },
                 } },
         }) {
        SCOPED_TRACE(timeline.name);
        // One state machine runs through a whole timeline, so a wrong step can make the later ones
        // fail too.
        IslandHover hover;
        for (auto const& step : timeline.steps) {
            SCOPED_TRACE(step.now);
            EXPECT_EQ(hover.update(step.entering, step.staying, step.now), step.change);
            EXPECT_EQ(hover.phase.kind, step.phase.kind);
            // Times are compared with a small tolerance because sums such as 10.0 + 0.45 need not
            // be exact in floating point.
            EXPECT_NEAR(hover.phase.since, step.phase.since, 1e-12);
            EXPECT_EQ(hover.phase.leftAt.has_value(), step.phase.leftAt.has_value());
            // The check above doesn't stop the test when it fails, so both values are tested
            // before being read.
            if (hover.phase.leftAt && step.phase.leftAt) {
                EXPECT_NEAR(*hover.phase.leftAt, *step.phase.leftAt, 1e-12);
            }
            auto const deadline = hover.deadline(step.now);
            EXPECT_EQ(deadline.has_value(), step.deadline.has_value());
            if (deadline && step.deadline) {
                EXPECT_NEAR(*deadline, *step.deadline, 1e-9);
            }
            EXPECT_EQ(hover.isOpen(), step.phase.kind == Phase::Kind::open);
        }
        // The timelines end in different phases, some arming or open, and reset must lead back to
        // away from each of them.
        hover.reset();
        EXPECT_EQ(hover.phase, Phase::away());
    }
    EXPECT_EQ(IslandHover::Timing::island(), (IslandHover::Timing { IslandHover::openDelay, IslandHover::closeDelay, IslandHover::minimumOpen }));
}
