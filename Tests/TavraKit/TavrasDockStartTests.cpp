/*
 * Checks the decisions made when the dock starts: which plan follows from the permissions and the
 * Mac Dock's state, what the user is told while a permission is lacking, and when the System
 * Events request may be made. The plan drives the rest, since the gate text is chosen from it and
 * both asking rules compare the plan being waited on. The tests pass plain values and compare the
 * answers, so no real permission is touched.
 */
#include "TavraKit/TavrasDockStart.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using namespace tavras::TavrasDockStart;

TEST(TavrasDockStart, Plans)
{
    struct Case {
        char const* name;
        Situation situation;
        Plan plan;
    };
    // Order of precedence matters. Accessibility is judged first, then System Events, where
    // unknown counts like refused. Only after both does the Mac Dock's state decide: a long wait
    // with hiding means already hidden, a long wait alone means hide live, and without the long
    // wait the plan is hide by hold, whether or not the Mac Dock hides.
    Case const cases[] = {
        { "no Accessibility, whatever else", { false, true, true, true }, Plan::waitForAccessibility },
        { "no Accessibility, nothing known", { false, std::nullopt, false, false }, Plan::waitForAccessibility },
        { "System Events refused", { true, false, true, true }, Plan::waitForSystemEvents },
        { "System Events not known", { true, std::nullopt, true, true }, Plan::waitForSystemEvents },
        { "waits long and hides", { true, true, true, true }, Plan::alreadyHidden },
        { "waits long only", { true, true, true, false }, Plan::hideLive },
        { "hides only", { true, true, false, true }, Plan::hideByHold },
        { "neither", { true, true, false, false }, Plan::hideByHold },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plan(c.situation), c.plan);
    }
}

TEST(TavrasDockStart, PermissionGates)
{
    // The second argument changes the button only from Allow to opening the matching settings
    // pane, so each gate is checked with both values.
    auto const accessibility = permissionGate(Plan::waitForAccessibility, false);
    // A missing gate must end the test here, because the following lines dereference it.
    ASSERT_TRUE(accessibility);
    EXPECT_EQ(accessibility->title, "The Tavras Dock needs Accessibility");
    EXPECT_EQ(accessibility->text, "macOS has to allow it once: the Tavras Dock shows your apps' windows and puts minimised ones back. Until then your Mac keeps its own Dock, and nothing here can be changed.");
    EXPECT_EQ(accessibility->button, "Allow\u2026");
    EXPECT_EQ(permissionGate(Plan::waitForAccessibility, true)->button, "Open Accessibility Settings\u2026");

    auto const systemEvents = permissionGate(Plan::waitForSystemEvents, true);
    ASSERT_TRUE(systemEvents);
    EXPECT_EQ(systemEvents->title, "The Tavras Dock needs to control System Events");
    EXPECT_EQ(systemEvents->text, "macOS has to allow it once: this is how Tavras hides the macOS Dock and brings it back without restarting it. Until then your Mac keeps its own Dock, and nothing here can be changed.");
    EXPECT_EQ(systemEvents->button, "Open Automation Settings\u2026");
    EXPECT_EQ(permissionGate(Plan::waitForSystemEvents, false)->button, "Allow\u2026");

    // These plans show no gate for either flag, including the wait for minimised windows, which is
    // no permission matter. Inside the loop the name plan means the variable and hides the
    // function of that name.
    for (auto plan : { Plan::waitForMinimisedWindows, Plan::alreadyHidden, Plan::hideLive, Plan::hideByHold }) {
        EXPECT_EQ(permissionGate(plan, false), std::nullopt);
        EXPECT_EQ(permissionGate(plan, true), std::nullopt);
    }
}

TEST(TavrasDockStart, AskingForSystemEvents)
{
    struct Case {
        char const* name;
        std::optional<Plan> waitingFor;
        bool mayAsk, configChanged, askedThisRun;
        bool expected;
    };
    // The first row is the one that asks. Each later row changes a single input from it, so a
    // failing row points to the condition that was not honoured.
    Case const now[] = {
        { "all in favour", Plan::waitForSystemEvents, true, true, false, true },
        { "nothing waited on", std::nullopt, true, true, false, false },
        { "waiting for Accessibility", Plan::waitForAccessibility, true, true, false, false },
        { "may not ask", Plan::waitForSystemEvents, false, true, false, false },
        { "configuration unchanged", Plan::waitForSystemEvents, true, false, false, false },
        { "already asked", Plan::waitForSystemEvents, true, true, true, false },
    };
    for (auto const& c : now) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asksForSystemEvents(c.waitingFor, c.mayAsk, c.configChanged, c.askedThisRun), c.expected);
    }

    struct AfterLaunch {
        char const* name;
        std::optional<Plan> waitingFor;
        PermissionState answer;
        bool launchFinished, leftoverRestored, askedThisRun;
        bool expected;
    };
    // Built the same way, again with one input changed per row. Only the answer notAsked leads to
    // a request; denied, unknown and allowed do not. The launch must also be finished and the
    // leftover put back first, and a run that has already asked does not ask again.
    AfterLaunch const later[] = {
        { "all in favour", Plan::waitForSystemEvents, PermissionState::notAsked, true, true, false, true },
        { "denied", Plan::waitForSystemEvents, PermissionState::denied, true, true, false, false },
        { "unknown", Plan::waitForSystemEvents, PermissionState::unknown, true, true, false, false },
        { "allowed", Plan::waitForSystemEvents, PermissionState::allowed, true, true, false, false },
        { "launch not finished", Plan::waitForSystemEvents, PermissionState::notAsked, false, true, false, false },
        { "leftover not put back", Plan::waitForSystemEvents, PermissionState::notAsked, true, false, false, false },
        { "already asked", Plan::waitForSystemEvents, PermissionState::notAsked, true, true, true, false },
        { "another plan", Plan::hideLive, PermissionState::notAsked, true, true, false, false },
    };
    for (auto const& c : later) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(asksForSystemEventsAfterLaunch(c.waitingFor, c.answer, c.launchFinished, c.leftoverRestored, c.askedThisRun), c.expected);
    }
}
