/*
 * Checks what is remembered about minimised windows and hidden apps before a Dock restart, and how
 * it is put back afterwards. A Desk holds the windows and apps in memory, and the keeper's
 * callbacks read and change it, so a put-back can be judged by the Desk's final state and its log
 * of calls. The put-back tests capture first, then undo the state by hand as a restart would, then
 * call putBack. Time is a sum of the requested waits.
 */
#include "TavraKit/DockRestartWindows.hpp"

#include <gtest/gtest.h>

#include <map>

using namespace tavras;
using DockRestartWindows::Keeper;
using DockRestartWindows::Snapshot;
using DockRestartWindows::Window;

namespace {

// Every window has the same height, width and y, so x alone tells two frames of one app apart.
Window window(std::int32_t pid, std::string title, double x, bool minimized = false)
{
    return { pid, std::move(title), { x, 0, 400, 300 }, minimized };
}

// Apps and windows in memory, for the pure put-back rules; the stand-in
// world drives the same keeper end to end (DockWorldTests).
struct Desk {
    std::vector<Window> windows;
    std::set<std::int32_t> hidden;
    std::set<std::int32_t> running;
    // Logs each request in order, including those that have no effect, so tests can count retries.
    std::vector<std::string> calls;
    // Windows whose minimise request does not take.
    std::set<std::string> stubborn;
    // Apps that show themselves again once after being hidden.
    std::set<std::int32_t> showOnce;

    // The callbacks point back at this Desk, so it must outlive the keeper. They read the Desk
    // when called, which lets a test change windows or apps after the keeper is made.
    Keeper keeper()
    {
        Keeper k;
        k.windows = [this](std::optional<std::set<std::int32_t>> const& pids) {
            std::vector<Keeper::Listed> listed;
            // The actions keep the index and not a copy, so they act on the live window. A test
            // may change a window in place but must not remove or reorder any while a listing is
            // in use.
            for (std::size_t i = 0; i < windows.size(); ++i) {
                // No set means the windows of all apps; an empty set would list none.
                if (pids && !pids->count(windows[i].pid))
                    continue;
                listed.push_back({ windows[i], [this, i] {
                                      calls.push_back("minimize " + windows[i].title);
                                      if (!stubborn.count(windows[i].title))
                                          windows[i].isMinimized = true;
                                  },
                    [this, i] { return std::optional<bool>(windows[i].isMinimized); } });
            }
            return std::optional(listed);
        };
        k.hiddenApps = [this] { return hidden; };
        k.runningApps = [this] { return running; };
        k.hide = [this](std::int32_t pid) {
            calls.push_back("hide " + std::to_string(pid));
            // The first hide of such an app just uses up its entry and leaves it showing; the
            // second one finds no entry and takes effect.
            if (showOnce.erase(pid) == 0)
                hidden.insert(pid);
        };
        return k;
    }
};

}

TEST(DockRestartWindows, SnapshotKeepsMinimisedAndTheirAppsVisibleWindows)
{
    auto const snapshot = Snapshot::of({ window(1, "a", 0, true), window(1, "b", 10), window(2, "c", 0) }, { 3 }, true);
    EXPECT_EQ(snapshot.minimized, std::vector { window(1, "a", 0, true) });
    // Window b is kept because its app also has a minimised window, and matching needs to know
    // which of that app's windows were on screen. App 2 has nothing minimised, so c is dropped,
    // and on its own it leaves the snapshot empty.
    EXPECT_EQ(snapshot.visible, std::vector { window(1, "b", 10) });
    EXPECT_EQ(snapshot.hiddenApps, std::set<std::int32_t> { 3 });
    EXPECT_FALSE(snapshot.isEmpty());
    EXPECT_TRUE((Snapshot::of({ window(2, "c", 0) }, {}, true).isEmpty()));
}

TEST(DockRestartWindows, MatchingListedWindowsAfterARestart)
{
    struct Case {
        char const* name;
        std::vector<Window> before;
        std::vector<Window> after;
        std::vector<std::size_t> taken;
        std::size_t left;
    };
    // The result holds positions in the new list, in the order they were matched. Close frames are
    // tried for all windows before titles: in the second case the window at 500 takes position 1
    // first, and then the one at 0 takes position 0 by title, which gives 1, 0. An empty title
    // matches nothing, so an untitled window 50 points away is left over while one 1.5 points away
    // is taken.
    Case const cases[] = {
        { "two with one title, each by its frame", { window(1, "Doc", 0, true), window(1, "Doc", 500, true) },
            { window(1, "Doc", 501), window(1, "Doc", 1) }, { 1, 0 }, 0 },
        { "moved more than 2 points: by title, first free", { window(1, "Doc", 0, true), window(1, "Doc", 500, true) },
            { window(1, "Doc", 900), window(1, "Doc", 500) }, { 1, 0 }, 0 },
        { "untitled only by frame", { window(1, "", 0, true) }, { window(1, "", 50) }, {}, 1 },
        { "untitled by a close frame", { window(1, "", 0, true) }, { window(1, "", 1.5) }, { 0 }, 0 },
        { "a window on screen before stays", { window(1, "Doc", 0, true), window(1, "Doc", 800) },
            { window(1, "Doc", 800), window(1, "Doc", 0) }, { 1 }, 0 },
        { "a visible twin is never taken, even by title", { window(1, "Doc", 0, true), window(1, "Doc", 800) },
            { window(1, "Doc", 800) }, {}, 1 },
        { "already minimised is never taken", { window(1, "Doc", 0, true) }, { window(1, "Doc", 0, true) }, {}, 1 },
        { "another app", { window(1, "Doc", 0, true) }, { window(2, "Doc", 0) }, {}, 1 },
        { "nothing listed", { window(1, "Doc", 0, true) }, {}, {}, 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto snapshot = Snapshot::of(c.before, {}, true);
        // Matching also removes the matched windows from the snapshot, so the count checked next
        // is what a later attempt still has to find.
        EXPECT_EQ(snapshot.takeWindowsToMinimize(c.after), c.taken);
        EXPECT_EQ(snapshot.minimized.size(), c.left);
    }
}

// The first argument is the apps hidden now, the second those still running. An app leaves the
// watch list when it has quit, or when it is seen hidden after being asked to hide; being hidden
// without having been asked is not enough.
TEST(DockRestartWindows, AppsToHide)
{
    auto snapshot = Snapshot::of({}, { 1, 2, 3 }, true);
    // 3 quit; 2 is hidden already but not by us, so it stays watched.
    EXPECT_EQ(snapshot.takeAppsToHide({ 2 }, { 1, 2 }), (std::set<std::int32_t> { 1 }));
    EXPECT_EQ(snapshot.hiddenApps, (std::set<std::int32_t> { 1, 2 }));
    EXPECT_EQ(snapshot.hidingAgain, (std::set<std::int32_t> { 1 }));
    // 1 took it; 2 shows again and is hidden.
    EXPECT_EQ(snapshot.takeAppsToHide({ 1 }, { 1, 2 }), (std::set<std::int32_t> { 2 }));
    EXPECT_EQ(snapshot.hiddenApps, (std::set<std::int32_t> { 2 }));
    EXPECT_EQ(snapshot.hidingAgain, (std::set<std::int32_t> { 2 }));
}

TEST(DockRestartWindows, RestartsAllowedByWhatTheKeeperSees)
{
    Desk desk;
    desk.windows = { window(1, "Doc", 0, true) };
    auto keeper = desk.keeper();
    auto const capture = keeper.capture();
    EXPECT_EQ(capture.minimized.size(), 1u);
    // Without seesWindows the keeper cannot judge and never blocks.
    EXPECT_TRUE(keeper.allowsRestart(capture.snapshot));
    EXPECT_EQ(keeper.minimisedCount(), 1u);
    keeper.seesWindows = [] { return true; };
    EXPECT_FALSE(keeper.allowsRestart(capture.snapshot));
    EXPECT_TRUE(keeper.allowsRestart(Snapshot::of({}, {}, true)));
    // An incomplete snapshot blocks even when it is empty, since a minimised window may have been
    // missed.
    EXPECT_FALSE(keeper.allowsRestart(Snapshot::of({}, {}, false)));
    keeper.seesWindows = [] { return false; };
    // The count becomes unknown and not 0, so that a caller cannot take blindness for a clear
    // desk.
    EXPECT_EQ(keeper.minimisedCount(), std::nullopt);
    keeper.windows = [](auto const&) { return std::optional<std::vector<Keeper::Listed>>(); };
    EXPECT_FALSE(keeper.capture().snapshot.isComplete);
}

TEST(DockRestartWindows, PutBackMinimisesHidesAndWatches)
{
    Desk desk;
    desk.windows = { window(1, "Doc", 0, true), window(1, "Other", 0) };
    desk.hidden = { 2 };
    // App 2 has to be running, or the put-back would forget it and not hide it.
    desk.running = { 1, 2, 3 };
    auto keeper = desk.keeper();
    auto capture = keeper.capture();
    // The Dock restarted: everything came back.
    desk.windows[0].isMinimized = false;
    desk.hidden.clear();
    desk.showOnce = { 2 };
    double waited = 0;
    keeper.putBack(capture.snapshot, capture.minimized, 4, [&](double s) { waited += s; });
    EXPECT_TRUE(desk.windows[0].isMinimized);
    // This window belongs to the same app but was on screen before, so it must not be minimised
    // along with the other.
    EXPECT_FALSE(desk.windows[1].isMinimized);
    EXPECT_EQ(desk.hidden, std::set<std::int32_t> { 2 });
    // App 2 showed again once and was hidden again in the next cycle.
    EXPECT_EQ(std::count(desk.calls.begin(), desk.calls.end(), "hide 2"), 2);
    EXPECT_EQ(std::count(desk.calls.begin(), desk.calls.end(), "minimize Doc"), 1);
    // Then 1.5 s with nothing to do.
    EXPECT_GT(waited, 1.4);
    EXPECT_LT(waited, 2.0);
}

TEST(DockRestartWindows, PutBackEndsAtOnceWithNothingToDoAndRetriesUntilTimeRunsOut)
{
    Desk idle;
    auto keeper = idle.keeper();
    double waited = 0;
    keeper.putBack(Snapshot::of({}, {}, true), {}, 4, [&](double s) { waited += s; });
    // An empty snapshot skips the quiet time as well. The sum is still 0 here, so the second half
    // can go on adding to it.
    EXPECT_EQ(waited, 0);

    Desk desk;
    desk.windows = { window(1, "Doc", 0, true) };
    desk.running = { 1, 7 };
    auto stubborn = desk.keeper();
    auto capture = stubborn.capture();
    // Set by hand, because the Desk had no hidden app when the snapshot was taken.
    capture.snapshot.hiddenApps = { 7 };
    desk.windows[0].isMinimized = false;
    desk.stubborn = { "Doc" };
    // App 7 quits at once: it is forgotten, not hidden.
    desk.running = { 1 };
    stubborn.putBack(capture.snapshot, capture.minimized, 4, [&](double s) { waited += s; });
    // 4 s and the 1.5 s settle, in sums of 0.1 s steps.
    EXPECT_GE(waited, 5.49);
    EXPECT_LE(waited, 5.61);
    EXPECT_EQ(std::count(desk.calls.begin(), desk.calls.end(), "hide 7"), 0);
    // A refused request is made again in later cycles. In 4 s of 0.1 s steps there is room for
    // about 40, so 10 is a loose lower limit.
    EXPECT_GT(std::count(desk.calls.begin(), desk.calls.end(), "minimize Doc"), 10);
}
