/*
 * Pins down the timing and decision rules around a Dock restart as plain calculations: each test
 * passes in elapsed seconds, clock readings and flags, then checks the answer. DockRefresh and
 * DockRestartDebt carry state from call to call, so the order of lines inside their tests matters.
 * The other rules depend on their arguments alone and are checked as tables or single calls.
 */
#include "TavraKit/DockRefresh.hpp"
#include "TavraKit/DockRestart.hpp"
#include "TavraKit/DockRestartDebt.hpp"
#include "TavraKit/MacDockRestart.hpp"
#include "TavraKit/RestartedDockWait.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Date;

TEST(RestartedDockWait, Steps)
{
    using RestartedDockWait::Step;
    struct Case {
        double elapsed;
        bool onScreen;
        bool hidesItself;
        Step step;
    };
    // A Dock that stays on screen is done once it is seen (0.1 s) or after 5 s. For one that hides
    // itself, being seen proves nothing: at 1.19 s it still waits although on screen, and at 1.2 s
    // it is done although not.
    Case const cases[] = {
        { 5, false, false, Step::done }, { 4.9, false, false, Step::wait }, { 0.1, true, false, Step::done },
        { 1.19, true, true, Step::wait }, { 1.2, false, true, Step::done }, { 5, false, true, Step::done },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(RestartedDockWait::step(c.elapsed, c.onScreen, c.hidesItself), c.step);
    }
}

TEST(DockRefresh, StalenessAndRestarts)
{
    DockRefresh refresh;
    EXPECT_EQ(refresh.restartResult(), std::nullopt);
    EXPECT_EQ(refresh.waitBeforeRestart(1e9), 0);
    refresh.iconsChanged(10);
    EXPECT_TRUE(refresh.onlyIconsStale());
    // The change came at 10 and 1 s is left at 11, so the restart is due at 12. At 13 the
    // remainder is held at 0 and does not go negative.
    EXPECT_EQ(refresh.waitBeforeRestart(11), 1);
    EXPECT_EQ(refresh.waitBeforeRestart(13), 0);
    refresh.record(std::nullopt);
    // A pass without a result leaves the state as it was, while a false result widens it from
    // stale icons to stale as a whole.
    EXPECT_TRUE(refresh.onlyIconsStale());
    refresh.record(false);
    EXPECT_TRUE(refresh.isStale());
    EXPECT_FALSE(refresh.onlyIconsStale());
    EXPECT_EQ(refresh.restartResult(), false);
    refresh.restarted(true);
    EXPECT_EQ(refresh.restartResult(), true);
    DockRefresh settings;
    settings.changed();
    settings.restarted(false);
    EXPECT_EQ(settings.restartResult(), false);
    DockRefresh owed;
    owed.iconsOwed();
    EXPECT_TRUE(owed.onlyIconsStale());
    // Owed icons have no change time to count from, so they wait for nothing, even at time 0.
    EXPECT_EQ(owed.waitBeforeRestart(0), 0);
}

TEST(DockRestartDebt, TheLatestPassPays)
{
    DockRestartDebt debt;
    EXPECT_FALSE(debt.passEnded(true, false));
    EXPECT_TRUE(debt.isOwed);
    EXPECT_TRUE(debt.passEnded(false, true));
    EXPECT_FALSE(debt.isOwed);
    debt.owe();
    EXPECT_TRUE(debt.settle());
    // Settling reports whether a debt was open and clears it, so a second call finds none.
    EXPECT_FALSE(debt.settle());
    EXPECT_TRUE(DockRestart::mayRestart(0));
    // An unknown count refuses just as 2 does; it must not be read as zero.
    EXPECT_FALSE(DockRestart::mayRestart(std::nullopt));
    EXPECT_FALSE(DockRestart::mayRestart(2));
    EXPECT_FALSE(DockRestart::restartsForIcons(0, true));
    EXPECT_TRUE(DockRestart::restartsForIcons(0, false));
}

TEST(MacDockRestart, AfterAnItemListWrite)
{
    struct Case {
        char const* name;
        bool hidden;
        bool shown;
        bool quitting;
        std::optional<int> minimised;
        bool unseen;
        MacDockRestart restart;
    };
    // A missing count or a minimised window holds the restart before anything else is weighed,
    // even when quitting.
    Case const cases[] = {
        { "windows cannot be counted", false, false, false, std::nullopt, false, MacDockRestart::held },
        { "a window minimised", false, false, true, 1, false, MacDockRestart::held },
        { "quitting while hidden", true, true, true, 0, false, MacDockRestart::withQuit },
        { "hidden, own Dock not shown", true, false, false, 0, false, MacDockRestart::now },
        { "hidden, own Dock shown, unseen", true, true, false, 0, true, MacDockRestart::now },
        { "hidden, own Dock shown", true, true, false, 0, false, MacDockRestart::held },
        { "not hidden, own Dock shown", false, true, false, 0, false, MacDockRestart::onceHidden },
        { "not hidden, own Dock not shown", false, false, false, 0, false, MacDockRestart::now },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MacDockRestarts::after(c.hidden, c.shown, c.quitting, c.minimised, c.unseen), c.restart);
    }
    EXPECT_EQ(MacDockRestarts::waitBeforeWriting(std::nullopt, Date { 100 }), 0.5);
    // A date 1 s ago leaves 2 s to wait, so the gap is 3 s; after 10 s it has long passed.
    EXPECT_EQ(MacDockRestarts::waitBeforeWriting(Date { 99 }, Date { 100 }), 2);
    EXPECT_EQ(MacDockRestarts::waitBeforeWriting(Date { 90 }, Date { 100 }), 0);
}
