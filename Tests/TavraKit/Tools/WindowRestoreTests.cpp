/*
 * Checks the parts that put saved windows back: the steps one window needs, the order the windows
 * are handled in, whether a frame took effect, how long to wait for a launch or a full screen
 * change, and the closing line of text. The two watches are fed observations with made-up times,
 * so no test has to wait. They remember earlier observations, which makes the order of the calls
 * part of each case and calls for a fresh watch every time.
 */
#include "TavraKit/Tools/FrameOutcome.hpp"
#include "TavraKit/Tools/LaunchWatch.hpp"
#include "TavraKit/Tools/RestoreReport.hpp"
#include "TavraKit/Tools/TransitionWatch.hpp"
#include "TavraKit/Tools/WindowRestorePlan.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;
using platform::Date;

namespace {

ScreenRect const desk { 0, 0, 1440, 875 };
// Both displays have the same size, so frames are not rescaled and the expected steps can use the
// saved numbers as they are.
std::vector<DisplayRoom> const displays { { "main", desk }, { "side", { 1440, 0, 1440, 875 } } };

// The frame and display frame always describe the side display, whichever name is passed; a name
// not in the list thus tests the fallback.
SavedWindow savedOn(std::string display, bool fullScreen)
{
    return { "a", "App", 0, "T", { 1500, 100, 400, 300 }, std::move(display), { 1440, 0, 1440, 875 }, fullScreen };
}

}

TEST(WindowRestorePlan, Steps)
{
    auto const frame = RestoreStep::setFrame({ 1500, 100, 400, 300 });
    auto const leave = RestoreStep::leaveFullScreen();
    auto const enter = RestoreStep::enterFullScreen();
    struct Case {
        char const* name;
        SavedWindow saved;
        WindowState now;
        std::vector<DisplayRoom> displays;
        std::vector<RestoreStep> steps;
    };
    // Leaving full screen comes before setting the frame, and entering comes after it. A window
    // already in full screen on the right display needs nothing, but one whose present display is
    // unknown is treated as being on the wrong one. Without displays there is no target, so there
    // are no steps even for a full screen window.
    for (auto const& c : std::vector<Case> {
             { "in full screen where it belongs", savedOn("side", true), { true, "side" }, displays, {} },
             { "in full screen on another display", savedOn("side", true), { true, "main" }, displays, { leave, frame, enter } },
             { "in full screen with no display named", savedOn("side", true), { true, std::nullopt }, displays, { leave, frame, enter } },
             { "should leave full screen", savedOn("side", false), { true, "side" }, displays, { leave, frame } },
             { "should enter full screen", savedOn("side", true), { false, "side" }, displays, { frame, enter } },
             { "plain move", savedOn("side", false), { false, "main" }, displays, { frame } },
             { "no displays", savedOn("side", true), { true, "side" }, {}, {} },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowRestorePlan::steps(c.saved, c.now, c.displays), c.steps);
    }
    // Both without an identifier count as the same display.
    std::vector<DisplayRoom> const anonymous { { std::nullopt, { 1440, 0, 1440, 875 } } };
    // The name "gone" is not found, so the unnamed display is the target, and the window is
    // already in full screen there.
    EXPECT_TRUE(WindowRestorePlan::steps(savedOn("gone", true), { true, std::nullopt }, anonymous).empty());
    EXPECT_FALSE(frame.changesFullScreen());
    EXPECT_TRUE(leave.changesFullScreen() && enter.changesFullScreen());
}

TEST(WindowRestorePlan, Order)
{
    auto const frame = RestoreStep::setFrame(desk);
    std::vector<std::vector<RestoreStep>> const plans { { frame, RestoreStep::enterFullScreen() }, { frame }, {}, { RestoreStep::leaveFullScreen(), frame } };
    // Plans that do not touch full screen go first, and within each group the list order holds. An
    // empty plan belongs to the first group, which gives 1, 2 and then 0, 3.
    EXPECT_EQ(WindowRestorePlan::order(plans), (std::vector<std::size_t> { 1, 2, 0, 3 }));
    EXPECT_TRUE(WindowRestorePlan::order({}).empty());
}

TEST(FrameOutcome, Judged)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    ScreenRect const wanted { 100, 200, 800, 600 };
    struct Case {
        char const* name;
        std::optional<ScreenRect> got;
        FrameOutcome outcome;
    };
    // Edges are compared, not sizes: a height of 604 passes because the bottom is 198 against 200
    // and the top 802 against 800. The smaller window has its left edge at 100 and its top at 300
    // + 500 = 800, both as wanted, so only its size was refused. With NaN no edge compares as
    // close.
    for (auto const& c : std::vector<Case> {
             { "equal", wanted, FrameOutcome::placed },
             { "within 2 on every edge", ScreenRect { 102, 198, 800, 604 }, FrameOutcome::placed },
             { "narrower and shorter, top-left in place", ScreenRect { 100, 300, 700, 500 }, FrameOutcome::keptItsSize },
             { "3 points right", ScreenRect { 103, 200, 800, 600 }, FrameOutcome::didNotMove },
             { "top 3 points off", ScreenRect { 100, 203, 800, 600 }, FrameOutcome::didNotMove },
             { "NaN", ScreenRect { nan, 200, 800, 600 }, FrameOutcome::didNotMove },
             { "nothing read back", std::nullopt, FrameOutcome::didNotMove },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frameOutcome(wanted, c.got, 2), c.outcome);
    }
}

TEST(LaunchWatch, Verdicts)
{
    using V = LaunchWatch::Verdict;
    struct Observation {
        int count;
        double at;
        V verdict;
    };
    struct Case {
        char const* name;
        std::vector<Observation> observations;
    };
    // The clock for settling starts when the count last changed. Two windows seen at 3 s are ready
    // at 5 s, but one of two expected has to hold from 3 s until 8 s. At 15 s waiting ends either
    // way: ready if there is a window, even if the count has just changed, otherwise no window.
    for (auto const& c : std::vector<Case> {
             { "all windows settle after 2 s", { { 0, 1, V::waiting }, { 2, 3, V::waiting }, { 2, 4.9, V::waiting }, { 2, 5, V::ready } } },
             { "fewer windows settle after 5 s", { { 1, 3, V::waiting }, { 1, 7.9, V::waiting }, { 1, 8, V::ready } } },
             { "no window by 15 s", { { 0, 5, V::waiting }, { 0, 14.9, V::waiting }, { 0, 15, V::noWindow } } },
             { "restless count is ready at 15 s", { { 1, 11, V::waiting }, { 2, 12, V::waiting }, { 1, 13, V::waiting }, { 2, 14, V::waiting }, { 3, 15, V::ready } } },
             { "more than expected counts as reached", { { 3, 1, V::waiting }, { 3, 3, V::ready } } },
         }) {
        SCOPED_TRACE(c.name);
        LaunchWatch watch(Date { 0 }, 2);
        for (auto const& o : c.observations) {
            SCOPED_TRACE(o.at);
            EXPECT_EQ(watch.observe(o.count, Date { o.at }), o.verdict);
        }
    }
    // Times are measured from the start at 100: 120 is past the usual 15 s but within the 30 s set
    // here, and 130 reaches the limit exactly.
    LaunchWatch patient(Date { 100 }, 1);
    patient.patience = 30;
    EXPECT_EQ(patient.observe(0, Date { 120 }), LaunchWatch::Verdict::waiting);
    EXPECT_EQ(patient.observe(0, Date { 130 }), LaunchWatch::Verdict::noWindow);
}

TEST(TransitionWatch, Verdicts)
{
    using V = TransitionWatch::Verdict;
    ScreenRect const a { 0, 0, 100, 100 }, b { 0, 0, 200, 100 };
    struct Observation {
        bool reached;
        std::optional<ScreenRect> frame;
        double at;
        V verdict;
    };
    struct Case {
        char const* name;
        std::vector<Observation> observations;
    };
    // Being done takes the target state and the same frame twice running. That is not enough early
    // on: at 1.0 s the frame has held since 0.5 s, yet the verdict comes only at 1.2 s. Frames
    // seen before the state is reached count as the earlier one, while a missing frame starts the
    // comparison over. From 10 s on a frame that still moves has timed out, and asking again at 11
    // s gives the same answer.
    for (auto const& c : std::vector<Case> {
             { "held still from 1.2 s", { { true, a, 0.5, V::waiting }, { true, a, 1.0, V::waiting }, { true, a, 1.2, V::done } } },
             { "first observation is never done", { { true, a, 5, V::waiting }, { true, a, 5.1, V::done } } },
             { "moving frame times out", { { true, a, 2, V::waiting }, { true, b, 4, V::waiting }, { true, a, 9.9, V::waiting }, { true, b, 10, V::timedOut }, { true, a, 11, V::timedOut } } },
             { "not reached", { { false, a, 2, V::waiting }, { false, a, 3, V::waiting }, { true, a, 4, V::done } } },
             { "no frame breaks the chain", { { true, a, 2, V::waiting }, { true, std::nullopt, 3, V::waiting }, { true, a, 4, V::waiting }, { true, a, 5, V::done } } },
         }) {
        SCOPED_TRACE(c.name);
        TransitionWatch watch(Date { 0 });
        for (auto const& o : c.observations) {
            SCOPED_TRACE(o.at);
            EXPECT_EQ(watch.observe(o.reached, o.frame, Date { o.at }), o.verdict);
        }
    }
}

TEST(RestoreReport, Lines)
{
    // The repeated N1 is kept once, at its first place. Notes are joined with a full stop and a
    // space, with none after the last.
    auto report = RestoreReport::forTotal(3);
    report.countPlaced();
    report.countPlaced();
    report.note("N1");
    report.note("N2");
    report.note("N1");
    EXPECT_EQ(report.line(), "Put back 2 of 3 windows. N1. N2");
    EXPECT_FALSE(report.isComplete());
    struct Case {
        int total, placed;
        char const* line;
    };
    // The singular follows the total, not the number placed, so it is "0 of 1 window". A total of
    // zero has its own sentence and still counts as complete, since nothing is left to place.
    for (auto const& c : std::vector<Case> {
             { 0, 0, "There were no windows to put back" },
             { 1, 1, "Put back the window" },
             { 1, 0, "Put back 0 of 1 window" },
             { 4, 4, "Put back all 4 windows" },
             { 12, 11, "Put back 11 of 12 windows" },
         }) {
        RestoreReport r { c.total, c.placed, {} };
        EXPECT_EQ(r.line(), c.line);
        EXPECT_EQ(r.isComplete(), c.total == c.placed);
    }
}
