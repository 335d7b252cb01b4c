/*
 * Runs DockRestart::perform against a Dock held in memory, whose callbacks record signals and add
 * up the requested waits, so graces of several seconds are checked without sleeping. A keeper
 * built from a fixed window list decides whether a restart is deferred and whether anything needs
 * putting back. DockRestart::around is a hook shared by the tests, so each test that sets it
 * clears it again. The lane test is the exception to simulated time: it sleeps for real.
 */
#include "TavraKit/DockRestart.hpp"

#include "Platform/SystemLog.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

using namespace tavras;
using DockRestart::Outcome;

namespace {

// A Dock in memory for the pure restart rules; DockWorldTests restart the
// stand-in Dock process.
struct FakeDock {
    std::optional<std::int32_t> pid = 500;
    bool endsOnTerm = true;
    bool endsOnKill = true;
    // Counts all lookups, including those made before the Dock ended. With 3, the first three give
    // 500 and the fourth can give 501.
    int newPidAfter = 3;
    // Describes the old process only: it stays false once a signal has worked, even when the
    // lookup already reports a new pid.
    bool alive = true;
    int lookups = 0;
    double waited = 0;
    std::vector<int> signals;

    DockRestart::System system()
    {
        // The callbacks capture this, so the FakeDock must outlive the System and stay where it is
        // in memory.
        return {
            .dockPID = [this]() -> std::optional<std::int32_t> {
                ++lookups;
                // A new pid needs three things: a Dock that was running at first, its end, and
                // enough lookups. Until then the old pid is returned even though the process is
                // gone, which is the stale answer the restart has to see through.
                if (!alive && pid && lookups > newPidAfter)
                    return *pid + 1;
                return pid;
            },
            .isAlive = [this](std::int32_t) { return alive; },
            .send = [this](std::int32_t, int signal) {
                // Recorded before the effect is decided, so ignored signals are listed too.
                signals.push_back(signal);
                if ((signal == SIGTERM && endsOnTerm) || (signal == SIGKILL && endsOnKill))
                    alive = false;
            },
            .wait = [this](double s) { waited += s; },
        };
    }
};

// Builds a keeper over a fixed window list. The counter is written through a pointer, so it must
// outlive the keeper.
DockRestartWindows::Keeper keeperWith(std::vector<DockRestartWindows::Window> windows, std::optional<bool> sees, int* putBackCalls)
{
    DockRestartWindows::Keeper keeper;
    keeper.windows = [windows, putBackCalls](std::optional<std::set<std::int32_t>> const& pids) {
        // Only a listing limited to certain pids counts as a put-back; a listing of all windows
        // passes no set and leaves the counter alone.
        if (pids)
            ++*putBackCalls;
        std::vector<DockRestartWindows::Keeper::Listed> listed;
        for (auto const& w : windows)
            listed.push_back({ w, [] { }, [] { return std::optional<bool>(true); } });
        return std::optional(listed);
    };
    keeper.hiddenApps = [] { return std::set<std::int32_t> {}; };
    keeper.runningApps = [] { return std::set<std::int32_t> {}; };
    keeper.hide = [](std::int32_t) { };
    // Leaving seesWindows unset differs from setting it to return false: unset means the keeper
    // cannot judge and does not block, false means it knows it cannot see.
    if (sees)
        keeper.seesWindows = [s = *sees] { return s; };
    return keeper;
}

}

TEST(DockRestart, SignalPhaseOutcomes)
{
    struct Case {
        char const* name;
        bool endsOnTerm;
        bool endsOnKill;
        bool skippingExitWrite;
        Outcome outcome;
        std::vector<int> signals;
        std::vector<std::string> log;
    };
    // Skipping the exit write sends SIGKILL first, so success then is a plain restart and not a
    // forced one, and failure logs nothing. On the usual path SIGKILL follows an ignored SIGTERM,
    // and each signal that fails adds its own log line.
    Case const cases[] = {
        { "ends on SIGTERM", true, true, false, Outcome::restarted, { SIGTERM }, {} },
        { "ends only on SIGKILL", false, true, false, Outcome::forced, { SIGTERM, SIGKILL },
            { "Tavras: the Dock (500) ignored SIGTERM; killing it so it restarts with its settings" } },
        { "SIGKILL first when skipping the exit write", false, true, true, Outcome::restarted, { SIGKILL }, {} },
        { "survives everything", false, false, false, Outcome::stuck, { SIGTERM, SIGKILL },
            { "Tavras: the Dock (500) ignored SIGTERM; killing it so it restarts with its settings", "Tavras: the Dock (500) is still running after SIGKILL" } },
        { "survives SIGKILL when skipping", false, false, true, Outcome::stuck, { SIGKILL }, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDock dock;
        dock.endsOnTerm = c.endsOnTerm;
        dock.endsOnKill = c.endsOnKill;
        std::vector<DockRestart::Moment> moments;
        // The hook holds a reference to the local list, so it has to be cleared before this pass
        // of the loop ends; otherwise the next restart would write to a dead vector.
        DockRestart::around = [&](DockRestart::Moment m) { moments.push_back(m); };
        platform::SystemLog::Watch watch;
        EXPECT_EQ(DockRestart::perform(dock.system(), 2, std::nullopt, false, false, c.skippingExitWrite), c.outcome);
        DockRestart::around = nullptr;
        EXPECT_EQ(dock.signals, c.signals);
        EXPECT_EQ(watch.lines(), c.log);
        // Both moments are reported even when the Dock is stuck, so whatever is begun before a
        // restart can be ended after it.
        EXPECT_EQ(moments, (std::vector { DockRestart::Moment::before, DockRestart::Moment::after }));
        // Each grace is 2 s of 0.1 s polls.
        EXPECT_NEAR(dock.waited, 2.0 * (c.signals.size() - (c.outcome == Outcome::stuck ? 0 : 1)), 0.25);
    }
}

TEST(DockRestart, NoDockIsNotRunningAndTouchesNothing)
{
    FakeDock dock;
    dock.pid = std::nullopt;
    bool around = false;
    DockRestart::around = [&](DockRestart::Moment) { around = true; };
    // Without a pid the call returns before the hook, the signals and the waits, so even the
    // before moment is not reported.
    EXPECT_EQ(DockRestart::perform(dock.system(), 2, std::nullopt, false, false, false), Outcome::notRunning);
    DockRestart::around = nullptr;
    EXPECT_TRUE(dock.signals.empty());
    EXPECT_EQ(dock.waited, 0);
    EXPECT_FALSE(around);
}

TEST(DockRestart, RefusalsByWhatTheKeeperSees)
{
    auto const minimised = DockRestartWindows::Window { 1, "Doc", { 0, 0, 10, 10 }, true };
    struct Case {
        char const* name;
        std::vector<DockRestartWindows::Window> windows;
        std::optional<bool> sees;
        bool listable;
        bool even;
        bool unlessUnlisted;
        Outcome outcome;
    };
    // The first flag overrides both reasons to defer, a minimised window and an incomplete view.
    // The second takes that back for the incomplete view alone, which covers a failed listing as
    // well as a keeper that says it cannot see.
    Case const cases[] = {
        { "minimised, keeper cannot judge", { minimised }, std::nullopt, true, false, false, Outcome::restarted },
        { "minimised, keeper sees", { minimised }, true, true, false, false, Outcome::deferred },
        { "minimised, even so", { minimised }, true, true, true, true, Outcome::restarted },
        { "unlisted", {}, true, false, false, false, Outcome::deferred },
        { "unlisted, even so unless unlisted", {}, true, false, true, true, Outcome::deferred },
        { "unlisted, even so", {}, true, false, true, false, Outcome::restarted },
        { "cannot see, even so unless unlisted", {}, false, true, true, true, Outcome::deferred },
        { "nothing minimised", {}, true, true, false, false, Outcome::restarted },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDock dock;
        int putBacks = 0;
        auto keeper = keeperWith(c.windows, c.sees, &putBacks);
        // No list at all is not the same as an empty list: the empty one proves that nothing is
        // minimised, the missing one proves nothing.
        if (!c.listable)
            keeper.windows = [](auto const&) { return std::optional<std::vector<DockRestartWindows::Keeper::Listed>>(); };
        platform::SystemLog::Watch watch;
        EXPECT_EQ(DockRestart::perform(dock.system(), 2, keeper, c.even, c.unlessUnlisted, false), c.outcome);
        // A refusal must come before the first signal, because a Dock that has been signalled can
        // no longer be left alone.
        if (c.outcome == Outcome::deferred) {
            EXPECT_TRUE(dock.signals.empty());
            EXPECT_EQ(watch.lines(), std::vector<std::string> { "Tavras: not restarting the Dock while a window is minimised or can't be listed" });
        }
    }
}

TEST(DockRestart, PutsBackOnlyOnceANewDockRuns)
{
    auto const minimised = DockRestartWindows::Window { 1, "Doc", { 0, 0, 10, 10 }, true };
    {
        // A lookup that still gives the old pid keeps waiting.
        FakeDock dock;
        dock.newPidAfter = 6;
        int putBacks = 0;
        EXPECT_EQ(DockRestart::perform(dock.system(), 2, keeperWith({ minimised }, std::nullopt, &putBacks), false, false, false), Outcome::restarted);
        // One lookup finds the Dock; the next five still give 500 and the seventh gives 501, which
        // ends the wait.
        EXPECT_EQ(dock.lookups, 7);
        EXPECT_GT(putBacks, 0);
    }
    {
        FakeDock dock;
        // Far more lookups than the wait allows, so the new pid never shows up.
        dock.newPidAfter = 1000;
        int putBacks = 0;
        EXPECT_EQ(DockRestart::perform(dock.system(), 2, keeperWith({ minimised }, std::nullopt, &putBacks), false, false, false), Outcome::restarted);
        EXPECT_EQ(putBacks, 0);
        // SIGTERM works at once here, so the whole sum is the wait for a new Dock: 5 s, with room
        // for one more 0.1 s step from rounding. The outcome is still a restart, but nothing is
        // put back.
        EXPECT_GE(dock.waited, 5);
        EXPECT_LE(dock.waited, 5.11);
    }
    {
        // Nothing to put back: no wait for the new Dock at all.
        FakeDock dock;
        int putBacks = 0;
        EXPECT_EQ(DockRestart::perform(dock.system(), 2, keeperWith({}, std::nullopt, &putBacks), false, false, false), Outcome::restarted);
        EXPECT_EQ(dock.lookups, 1);
    }
}

TEST(DockRestartLane, RunsEachRequestInTurnAndDropsThoseWaiting)
{
    std::atomic<int> runs = 0;
    {
        // The counter is declared before the lanes and so outlives them. It is atomic because the
        // action may run on another thread while this one polls it.
        DockRestartLane lane(0.05, [&] { ++runs; });
        lane.request();
        lane.request();
        lane.request();
        // Polls for up to 200 * 5 ms = 1 s, but stops as soon as the third run is seen, so a slow
        // machine has slack and a fast one does not wait.
        for (int i = 0; i < 200 && runs < 3; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(runs, 3);
        EXPECT_FALSE(lane.dropWaiting());
    }
    runs = 0;
    DockRestartLane lane(0.2, [&] { ++runs; });
    lane.request();
    lane.request();
    // Has to come within the 0.2 s delay, while both requests are still waiting. The 400 ms sleep
    // is twice that delay, enough for a surviving request to show itself.
    EXPECT_TRUE(lane.dropWaiting());
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(runs, 0);
}
