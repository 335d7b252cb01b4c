/*
 * Checks how the person's Dock settings are put back and how a restart still owed to the Dock is
 * settled. Restore writes the preferences, then restarts the Dock; if that can't be done, the
 * journal stays with the Dock that owes the restart, and settle tries again later. Meanwhile the
 * Dock may be shown live by script, by shortcut or by a forced restart. Mac plays the system and
 * notes the actions in order, and most expectations compare that list as a whole, so a changed
 * order of steps fails as surely as a changed result.
 */
#include "Platform/SystemLog.hpp"
#include "TavraKit/DockHidingJournal.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>

using namespace tavras;

namespace {

constexpr platform::Date hidden { 800'000'000 };
// Both Docks have the same process id and differ only in their start, 50 before and 50 after the
// hiding. A check that went by the id alone would confuse them.
constexpr DockProcess olderDock { 300, hidden.adding(-50) };
constexpr DockProcess newerDock { 300, hidden.adding(50) };

std::string joined(DockCommand const& command)
{
    std::string text;
    for (auto const& part : command)
        text += (text.empty() ? "" : " ") + part;
    return text;
}

// The Mac as the protocol sees it: the Dock's preferences change only
// through the commands it runs; every call is written down in order.
struct Mac {
    // The state while the Dock is hidden: auto-hiding on with a delay of 1000. Both have to change
    // before a restore counts as done.
    DockHiding::Current prefs { true, 1000, std::nullopt, std::nullopt };
    // The person's own size, as it stands.
    DockShrink::Current shrink { 48, true };
    std::optional<DockProcess> dock = newerDock;
    std::optional<int> minimised = 0;
    // Outcomes for the coming restarts, taken from the front; once the queue is empty, each
    // restart succeeds.
    std::deque<DockRestart::Outcome> restarts;
    DockRestart::Outcome anyway = DockRestart::Outcome::restarted;
    bool scriptsRun = true;
    bool shortcutShows = false;
    std::optional<bool> liveHides = false;
    bool readable = true;
    std::vector<std::string> calls;

    // Plays the defaults tool. The parts are the tool, the verb, the domain, the key, the type and
    // the value, so the key is at 3 and the value at 5. A delete ends after the key, which is why
    // the value is read only for a write; without one the setting is cleared.
    void apply(DockCommand const& command)
    {
        calls.push_back(joined(command));
        auto const& verb = command[1];
        auto const& key = command[3];
        std::optional<double> value;
        if (verb == "write")
            value = command[5] == "true" ? 1 : command[5] == "false" ? 0 : std::stod(command[5]);
        if (key == "autohide")
            prefs.autohide = value ? std::optional<bool>(*value != 0) : std::nullopt;
        else if (key == "autohide-delay")
            prefs.autohideDelay = value;
        else if (key == "autohide-time-modifier")
            prefs.autohideTimeModifier = value;
        else if (key == "no-bouncing")
            prefs.noBouncing = value ? std::optional<bool>(*value != 0) : std::nullopt;
    }

    DockRestart::Outcome restarted(DockRestart::Outcome outcome)
    {
        // A successful restart gives a Dock with another id and a start of hidden + 500, so it no
        // longer matches the one that owed the restart. Any other outcome leaves the old Dock
        // running.
        if (DockRestart::didRestart(outcome))
            dock = DockProcess { dock ? dock->pid + 1 : 1, hidden.adding(500) };
        return outcome;
    }

    DockHidingJournal::System system()
    {
        // The functions hold a pointer to this Mac, which must outlive the System and stay where
        // it is. Plain reads, such as the preferences, the shrink state or the running Dock, leave
        // no entry in calls; only the count of windows and the actions do.
        DockHidingJournal::System s;
        s.current = [this] { return prefs; };
        s.shrinkNow = [this] { return shrink; };
        s.runningDock = [this] { return dock; };
        s.dock = [this](std::int32_t pid) { return dock && dock->pid == pid ? dock : std::nullopt; };
        s.minimisedWindows = [this] { calls.push_back("count"); return minimised; };
        s.execute = [this](DockCommand const& command) { apply(command); };
        s.script = [this](std::string const& script) {
            // Only the direction of the script is noted: "on" if its text contains true, otherwise
            // "off", which stops the auto-hiding.
            calls.push_back(script.find("true") != std::string::npos ? "script on" : "script off");
            return scriptsRun;
        };
        s.restart = [this] {
            calls.push_back("restart");
            auto outcome = restarts.empty() ? DockRestart::Outcome::restarted : restarts.front();
            if (!restarts.empty())
                restarts.pop_front();
            return restarted(outcome);
        };
        s.pressHidingShortcut = [this] { calls.push_back("shortcut"); return shortcutShows; };
        s.restartAnyway = [this] { calls.push_back("restart anyway"); return restarted(anyway); };
        s.beforeOwedRestart = [this] { calls.push_back("held edits"); };
        s.liveAutoHide = [this] { return liveHides; };
        s.settingsReadable = [this] { return readable; };
        return s;
    }
};

DockHiding::Record claimed(std::int32_t pid = 812)
{
    DockHiding::Record record;
    record.autohide = false;
    record.autohideDelay = 0.5;
    record.pid = pid;
    record.hiddenAt = hidden;
    record.claimedAt = hidden;
    return record;
}

struct Fixture {
    test::TemporaryFolder folder;
    DockHidingJournal journal { folder.path() / "DockHidden.json" };
    Mac mac;
};

// The commands in full, joined by spaces, as apply notes them. They carry the values that claimed
// sets as the person's: false and 0.5.
std::string const writeAutohideFalse = "/usr/bin/defaults write com.apple.dock autohide -bool false";
std::string const writeDelay = "/usr/bin/defaults write com.apple.dock autohide-delay -float 0.5";

}

TEST(DockJournalRestore, NothingHappensWithoutAJournalOfOurs)
{
    Fixture f;
    // With nothing to do, the three methods answer differently: restore gives no value, settle
    // false for no debt left, and showOwedDockLive true since no Dock is waiting to be shown.
    // Another owner's journal must give the same answers, even with a debt in it.
    EXPECT_EQ(f.journal.restore(900, true, false, f.mac.system()), std::nullopt);
    EXPECT_FALSE(f.journal.settle(900, true, f.mac.system()));
    EXPECT_TRUE(f.journal.showOwedDockLive(900, f.mac.system()));
    auto record = claimed(812);
    record.owedRestart = newerDock;
    f.journal.write(record);
    EXPECT_EQ(f.journal.restore(900, true, false, f.mac.system()), std::nullopt);
    EXPECT_FALSE(f.journal.settle(900, true, f.mac.system()));
    EXPECT_TRUE(f.journal.showOwedDockLive(900, f.mac.system()));
    EXPECT_TRUE(f.mac.calls.empty());
    EXPECT_EQ(f.journal.read(), record);
}

TEST(DockJournalRestore, UnreadableSettingsKeepTheJournal)
{
    Fixture f;
    f.journal.write(claimed());
    std::ifstream file(f.journal.url);
    std::stringstream before;
    before << file.rdbuf();
    f.mac.readable = false;
    platform::SystemLog::Watch log;
    EXPECT_EQ(f.journal.restore(812, true, false, f.mac.system()), std::nullopt);
    // Unreadable settings can't be compared with the journal, so no command may run and the file
    // must stay as it was, byte for byte.
    EXPECT_EQ(log.lines(), std::vector<std::string> { "Tavras: the Dock's settings can't be read (the session is ending); the journal stays for the next login" });
    std::ifstream after(f.journal.url);
    std::stringstream now;
    now << after.rdbuf();
    EXPECT_EQ(now.str(), before.str());
    EXPECT_TRUE(f.mac.calls.empty());
}

TEST(DockJournalRestore, ClaimedRecord)
{
    struct Case {
        char const* name;
        bool mayRestart;
        bool dockShown;
        std::optional<DockRestart::Outcome> restart;
        std::optional<bool> result;
        std::vector<std::string> calls;
        bool owes;
    };
    using O = DockRestart::Outcome;
    // The result is true when the restart happened and false when it is owed. A refused restart is
    // followed by the live script unless the caller already sees the Dock. Without leave to
    // restart nothing is tried beyond the two writes, and the debt is recorded just the same.
    Case const cases[] = {
        { "restarted", true, false, O::restarted, true, { writeAutohideFalse, writeDelay, "restart" }, false },
        { "refused: owed, shown live meanwhile", true, false, O::deferred, false, { writeAutohideFalse, writeDelay, "restart", "script off" }, true },
        { "refused, the caller sees the Dock", true, true, O::deferred, false, { writeAutohideFalse, writeDelay, "restart" }, true },
        { "no leave to restart", false, false, std::nullopt, false, { writeAutohideFalse, writeDelay }, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto record = claimed();
        // Equal to the size the Mac reports, so no size command appears among the calls.
        record.shrink = DockShrink::Person { 48, true };
        f.journal.write(record);
        if (c.restart)
            f.mac.restarts = { *c.restart };
        EXPECT_EQ(f.journal.restore(812, c.mayRestart, c.dockShown, f.mac.system()), c.result);
        EXPECT_EQ(f.mac.calls, c.calls);
        if (c.owes) {
            auto debt = record;
            // The debt names the Dock that was running, since it still holds the hiding delay
            // although the preference is already 0.5. The size has gone back, so shrink is
            // dropped.
            debt.owedRestart = newerDock;
            debt.shrink.reset();
            EXPECT_EQ(f.journal.read(), debt);
        } else {
            EXPECT_FALSE(f.journal.read());
        }
    }
}

TEST(DockJournalRestore, NothingCouldShowTheOwedDock)
{
    Fixture f;
    f.journal.write(claimed());
    // Each step is tried only after the one before it failed: restart, script, shortcut, and last
    // the forced restart, which here gets stuck too. The debt has to survive for a later try.
    f.mac.restarts = { DockRestart::Outcome::deferred };
    f.mac.scriptsRun = false;
    f.mac.anyway = DockRestart::Outcome::stuck;
    platform::SystemLog::Watch log;
    EXPECT_EQ(f.journal.restore(812, true, false, f.mac.system()), false);
    EXPECT_EQ(f.mac.calls, (std::vector<std::string> { writeAutohideFalse, writeDelay, "restart", "script off", "shortcut", "restart anyway" }));
    EXPECT_EQ(log.lines(), std::vector<std::string> { "Tavras: the Dock keeps Tavras' reveal delay until it restarts; nothing could show it meanwhile" });
    EXPECT_TRUE(f.journal.read()->owedRestart);

    // A forced restart there pays at once.
    Fixture g;
    g.journal.write(claimed());
    g.mac.restarts = { DockRestart::Outcome::deferred };
    g.mac.scriptsRun = false;
    EXPECT_EQ(g.journal.restore(812, true, false, g.mac.system()), true);
    EXPECT_FALSE(g.journal.read());
}

TEST(DockJournalRestore, HeldDockIsShownLiveThenByItsShortcut)
{
    Fixture f;
    auto record = claimed();
    record.autohide.reset();
    record.heldByPointer = true;
    f.journal.write(record);
    // Auto-hiding is on but the long delay is gone. The missing delay isn't the product's value,
    // so it is left alone despite the 0.5 in the record, and no restart is needed.
    f.mac.prefs = { true, std::nullopt, std::nullopt, std::nullopt };
    // The Dock goes on hiding even though the script ran, which is what makes the restore go on to
    // the shortcut.
    f.mac.liveHides = true;
    f.mac.shortcutShows = true;
    platform::SystemLog::Watch log;
    auto const result = f.journal.restore(812, true, false, f.mac.system());
    std::string const removeAutohide = "/usr/bin/defaults delete com.apple.dock autohide";
    // The person had no autohide value, so the key is deleted after each live step as well. The
    // repeats don't depend on what the preference holds: here it is already empty after the first
    // delete.
    EXPECT_EQ(f.mac.calls, (std::vector<std::string> { removeAutohide, "script off", removeAutohide, "shortcut", removeAutohide }));
    EXPECT_EQ(log.lines(), std::vector<std::string> { "Tavras: the Dock still hides itself; its hiding shortcut shows it" });
    EXPECT_EQ(result, std::nullopt) << "no restart was in the plan";
    EXPECT_FALSE(f.journal.read());
}

TEST(DockJournalRestore, PutBackThatDidNotTakeKeepsTheJournal)
{
    Fixture f;
    auto const record = claimed();
    f.journal.write(record);
    auto system = f.mac.system();
    // The commands are noted but change nothing, so the preferences still read true and 1000
    // afterwards. Restore must notice this by reading them again, and keep the record without
    // turning it into a debt.
    system.execute = [&](DockCommand const& command) { f.mac.calls.push_back(joined(command)); };
    platform::SystemLog::Watch log;
    EXPECT_EQ(f.journal.restore(812, true, false, system), false);
    EXPECT_EQ(log.lines(), std::vector<std::string> { "Tavras: the Dock's settings didn't go back; the journal keeps them for the next try" });
    EXPECT_EQ(f.journal.read(), record);
}

TEST(DockJournalSettle, OwedRestart)
{
    struct Case {
        char const* name;
        bool mayRestart;
        std::optional<DockProcess> dock;
        std::optional<int> minimised;
        std::optional<bool> autohideNow;
        std::optional<DockRestart::Outcome> restart;
        bool stillOwed;
        std::vector<std::string> calls;
    };
    using O = DockRestart::Outcome;
    // A debt is paid when the Dock that owed it is gone, or when a restart succeeds or finds no
    // Dock. With windows minimised the restart waits, unless the Dock still hides itself; then it
    // is forced. An unknown count waits like a count above zero. After a refused restart autohide
    // is written a second time, although the first write already took effect.
    Case const cases[] = {
        { "owed Dock gone: paid", true, DockProcess { 301, hidden.adding(500) }, 0, false, std::nullopt, false, { "count" } },
        { "owed Dock gone, autohide went astray", true, std::nullopt, 0, true, std::nullopt, false, { "count", writeAutohideFalse } },
        { "no window minimised: restarted after the held edits", true, newerDock, 0, false, O::restarted, false, { "count", "held edits", "restart" } },
        { "no window minimised, no Dock at the restart", true, newerDock, 0, false, O::notRunning, false, { "count", "held edits", "restart" } },
        { "restart refused with autohide astray: shown meanwhile", true, newerDock, 0, true, O::deferred, true, { "count", writeAutohideFalse, "held edits", "restart", writeAutohideFalse } },
        { "windows minimised, Dock hides itself: restarted anyway", true, newerDock, 2, true, std::nullopt, false, { "count", "held edits", "restart anyway" } },
        { "windows minimised, Dock shows: wait", true, newerDock, 2, false, std::nullopt, true, { "count" } },
        { "unknown count: wait", true, newerDock, std::nullopt, false, std::nullopt, true, { "count" } },
        { "no leave to restart: never counts, puts autohide back", false, newerDock, 0, true, std::nullopt, true, { writeAutohideFalse } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto record = claimed();
        record.owedRestart = newerDock;
        f.journal.write(record);
        f.mac.dock = c.dock;
        f.mac.minimised = c.minimised;
        // The delay has already gone back, so settle has only autohide to correct and doesn't
        // start a whole restore.
        f.mac.prefs = { c.autohideNow, 0.5, std::nullopt, std::nullopt };
        if (c.restart)
            f.mac.restarts = { *c.restart };
        // The answer and the file must agree: settle says true exactly when the journal still
        // stands.
        EXPECT_EQ(f.journal.settle(812, c.mayRestart, f.mac.system()), c.stillOwed);
        EXPECT_EQ(f.mac.calls, c.calls);
        EXPECT_EQ(f.journal.read().has_value(), c.stillOwed);
    }
}

TEST(DockJournalSettle, PaidButTheValuesWentWrongRestoresAgain)
{
    Fixture f;
    auto record = claimed();
    // The running Dock has the same id but started 100 later, so the old debt counts as paid. The
    // preferences still hold true and 1000, though, so settle restores once more; the refused
    // restart then leaves a new debt in the name of the running Dock.
    record.owedRestart = olderDock;
    f.journal.write(record);
    f.mac.dock = newerDock;
    f.mac.restarts = { DockRestart::Outcome::deferred };
    // Something wrote the hiding delay again: the new Dock holds it.
    EXPECT_TRUE(f.journal.settle(812, true, f.mac.system()));
    auto const after = f.journal.read();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->owedRestart, newerDock);
    EXPECT_EQ(f.mac.prefs.autohideDelay, 0.5);
}

TEST(DockJournalSettle, RemovesOnlyTheRecordItRead)
{
    Fixture f;
    auto record = claimed();
    f.journal.write(record);
    auto other = record;
    // A claim time 0.001 later already makes it another record. A journal claimed anew after it
    // was read must not be removed in place of the old one.
    other.claimedAt = record.claimedAt->adding(0.001);
    f.journal.removeIfStill(other);
    EXPECT_EQ(f.journal.read(), record);
    f.journal.removeIfStill(record);
    EXPECT_FALSE(f.journal.read());
}

TEST(DockJournalSettle, ShowOwedDockLive)
{
    struct Case {
        char const* name;
        std::optional<bool> person;
        bool scripts;
        bool shortcut;
        std::optional<DockProcess> dock;
        bool result;
        std::vector<std::string> calls;
    };
    // The shortcut is pressed only after the script failed. A person who hides the Dock anyway, or
    // a Dock that has since restarted, needs no showing, and the answer is true without any
    // action. The last case differs from the owed Dock only by a start 1 later.
    Case const cases[] = {
        { "script shows it", false, true, false, newerDock, true, { "script off" } },
        { "script fails, shortcut shows it", std::nullopt, false, true, newerDock, true, { "script off", "shortcut" } },
        { "nothing shows it", false, false, false, newerDock, false, { "script off", "shortcut" } },
        { "the person hides the Dock", true, true, false, newerDock, true, {} },
        { "the owed Dock is gone", false, true, false, DockProcess { 300, hidden.adding(51) }, true, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto record = claimed();
        record.autohide = c.person;
        record.owedRestart = newerDock;
        f.journal.write(record);
        f.mac.scriptsRun = c.scripts;
        f.mac.shortcutShows = c.shortcut;
        f.mac.dock = c.dock;
        EXPECT_EQ(f.journal.showOwedDockLive(812, f.mac.system()), c.result);
        EXPECT_EQ(f.mac.calls, c.calls);
    }
}

TEST(DockHidingDebt, Rules)
{
    using S = DockHiding::DebtStep;
    // Starts less than 0.5 apart count as the same Dock, so 0.4 still owes the restart and 0.5 is
    // already another Dock. For the same Dock only a count of exactly 0 allows the restart.
    EXPECT_EQ(DockHiding::debtStep(newerDock, DockProcess { 300, newerDock.started.adding(0.4) }, 0), S::restart);
    EXPECT_EQ(DockHiding::debtStep(newerDock, DockProcess { 300, newerDock.started.adding(0.5) }, 0), S::paid);
    EXPECT_EQ(DockHiding::debtStep(newerDock, std::nullopt, 0), S::paid);
    EXPECT_EQ(DockHiding::debtStep(newerDock, newerDock, 1), S::wait);
    EXPECT_EQ(DockHiding::debtStep(newerDock, newerDock, std::nullopt), S::wait);

    struct PutBack {
        std::optional<bool> person, current;
        std::optional<std::string> command;
    };
    // Nothing is run when the present value already matches. A person without a value gets the key
    // deleted, not set to false.
    for (auto const& c : { PutBack { std::nullopt, true, "/usr/bin/defaults delete com.apple.dock autohide" }, PutBack { std::nullopt, std::nullopt, std::nullopt },
             PutBack { false, true, writeAutohideFalse }, PutBack { true, std::nullopt, "/usr/bin/defaults write com.apple.dock autohide -bool true" }, PutBack { true, true, std::nullopt } }) {
        auto command = DockHiding::autohidePutBack(c.person, c.current);
        EXPECT_EQ(command ? std::optional<std::string>(joined(*command)) : std::nullopt, c.command);
    }

    EXPECT_FALSE(DockHiding::holdsTavrasDelay(std::nullopt, hidden));
    // An unknown time of hiding is taken as the worse case, that the Dock holds the delay. With a
    // known time, a Dock started at that very moment holds it, and an older one doesn't.
    EXPECT_TRUE(DockHiding::holdsTavrasDelay(olderDock, std::nullopt));
    EXPECT_TRUE(DockHiding::holdsTavrasDelay(DockProcess { 1, hidden }, hidden));
    EXPECT_FALSE(DockHiding::holdsTavrasDelay(olderDock, hidden));

    auto record = claimed();
    record.shrink = DockShrink::Person { 48, true };
    record.quietsBounce = true;
    // No debt arises after a successful restart, without a running Dock, or with both last
    // arguments false. One of them being true is enough for the debt below, which drops the size
    // and the bounce since only the restart remains.
    EXPECT_FALSE(DockHiding::owing(record, true, newerDock, true, true));
    EXPECT_FALSE(DockHiding::owing(record, std::nullopt, std::nullopt, true, false));
    EXPECT_FALSE(DockHiding::owing(record, false, newerDock, false, false));
    auto debt = DockHiding::owing(record, false, newerDock, false, true);
    ASSERT_TRUE(debt);
    EXPECT_EQ(debt->owedRestart, newerDock);
    EXPECT_FALSE(debt->shrink);
    EXPECT_FALSE(debt->quietsBounce);

    auto owing = claimed();
    owing.owedRestart = newerDock;
    // The debt must name this very Dock: another id with the same start doesn't match, and a
    // record without a debt has none waiting.
    EXPECT_TRUE(DockHiding::debtDockWaitsLong(owing, newerDock));
    EXPECT_FALSE(DockHiding::debtDockWaitsLong(owing, DockProcess { 301, newerDock.started }));
    EXPECT_FALSE(DockHiding::debtDockWaitsLong(claimed(), newerDock));
    DockHiding::Current const hiding { true, 1000, std::nullopt, std::nullopt };
    // For a record without a debt, the Dock must have started after the hiding and the preferences
    // must still hold the long delay. An older Dock, a delay of 2 or an owed restart each rule it
    // out.
    EXPECT_TRUE(DockHiding::hiddenDockWaitsLong(claimed(), newerDock, hiding));
    EXPECT_FALSE(DockHiding::hiddenDockWaitsLong(claimed(), olderDock, hiding));
    EXPECT_FALSE(DockHiding::hiddenDockWaitsLong(owing, newerDock, hiding));
    EXPECT_FALSE(DockHiding::hiddenDockWaitsLong(claimed(), newerDock, { true, 2, std::nullopt, std::nullopt }));
}

TEST(DockJournalRestore, SizeLeftOwesARestartOfADockWithoutTheDelay)
{
    Fixture f;
    auto record = claimed();
    record.shrink = DockShrink::Person { 48, std::nullopt };
    f.journal.write(record);
    // Started before the hiding, so it never took up the delay. The size of 16 against the
    // person's 48 is then the only reason for a restart.
    f.mac.dock = olderDock;
    // The product's tiny tiles, which no script can take back all the way.
    f.mac.shrink = { 16, std::nullopt };
    f.mac.restarts = { DockRestart::Outcome::deferred };
    EXPECT_EQ(f.journal.restore(812, true, false, f.mac.system()), false);
    auto const& calls = f.mac.calls;
    // Guards calls.back() below, which is undefined on an empty list. The size steps themselves
    // are not pinned, only that a restart was tried and what came last.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "restart"), calls.end());
    // The Dock started before the hiding: its delay is the person's, and
    // the live script sets auto-hiding as the person had it.
    EXPECT_EQ(calls.back(), "script off");
    auto debt = record;
    debt.owedRestart = olderDock;
    debt.shrink.reset();
    EXPECT_EQ(f.journal.read(), debt);
}
