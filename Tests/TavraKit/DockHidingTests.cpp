/*
 * Checks the decisions behind hiding the Dock and putting it back. Most functions here take the
 * current values and a record of the person's own ones and return commands, which the tests
 * compare without running them. The record ties the steps together: it tells which values to write
 * back, which keys to delete, whether bouncing was quieted, and which process and moment it
 * belongs to. The last tests cover its JSON form and the running of a plan, where lambdas stand in
 * for the commands and the restart.
 */
#include "TavraKit/DockHiding.hpp"
#include "TavraKit/DockRestart.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using DockHiding::Current;
using DockHiding::Record;
using platform::Date;

namespace {

// A command is the program followed by its arguments. Values are compared as text, so "1000.0" and
// "1000" would be different commands.
DockCommand write(char const* key, char const* flag, char const* value)
{
    return { "/usr/bin/defaults", "write", "com.apple.dock", key, flag, value };
}

DockCommand deleting(char const* key)
{
    return { "/usr/bin/defaults", "delete", "com.apple.dock", key };
}

// Plans put this after their writes, and the run of a plan treats it apart from the other
// commands.
DockCommand const restart { "/usr/bin/killall", "Dock" };
DockCommand const hideOn = write("autohide", "-bool", "true");
DockCommand const hideDelay = write("autohide-delay", "-float", "1000.0");

// An empty optional means the person had no such key. The pid is fixed at 812, and the leftover
// test relies on that for its cases about the own pid.
Record recordOf(std::optional<bool> autohide, std::optional<double> delay, std::optional<double> modifier)
{
    Record record;
    record.autohide = autohide;
    record.autohideDelay = delay;
    record.autohideTimeModifier = modifier;
    record.pid = 812;
    return record;
}

}

TEST(DockHiding, HideCommands)
{
    struct Case {
        char const* name;
        Current current;
        std::optional<Record> record;
        // Whether the running Dock has already read the hiding values. If not, a restart is needed
        // even when the stored values are right.
        bool dockReadHide;
        std::vector<DockCommand> commands;
    };
    // Hidden means autohide on with a delay of at least 1000: at 999 both values are written
    // again, while 1500 is left as it is. A time modifier of 1000 is undone on its own, to the
    // recorded 0.5 or by deleting the key when there is no record.
    Case const cases[] = {
        { "shown Dock", { false, std::nullopt, std::nullopt, std::nullopt }, std::nullopt, false, { hideOn, hideDelay, restart } },
        { "hidden, read by the Dock", { true, 1000, std::nullopt, std::nullopt }, std::nullopt, true, {} },
        { "hidden, not yet read", { true, 1000, std::nullopt, std::nullopt }, std::nullopt, false, { restart } },
        { "a longer delay counts as hidden", { true, 1500, std::nullopt, std::nullopt }, std::nullopt, true, {} },
        { "a short delay", { true, 999, std::nullopt, std::nullopt }, std::nullopt, true, { hideOn, hideDelay, restart } },
        { "stretched slide, no record", { true, 1000, 1000, std::nullopt }, std::nullopt, true, { deleting("autohide-time-modifier"), restart } },
        { "stretched slide, the person's own", { true, 1000, 1000, std::nullopt }, recordOf(false, std::nullopt, 0.5), true, { write("autohide-time-modifier", "-float", "0.5"), restart } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockHiding::hideCommands(c.current, c.record, c.dockReadHide), c.commands);
    }
}

TEST(DockHiding, HoldAndRestoreCommands)
{
    auto const person = recordOf(std::nullopt, std::nullopt, std::nullopt);
    // Holding takes back the delay and the time modifier but leaves autohide alone and asks for no
    // restart. The recorded delay of 0.2 is written, and the modifier, absent from the record, is
    // deleted.
    EXPECT_EQ(DockHiding::holdCommands({ true, 1000, 1000, std::nullopt }, recordOf(true, 0.2, std::nullopt)),
        (std::vector<DockCommand> { write("autohide-delay", "-float", "0.2"), deleting("autohide-time-modifier") }));
    // Neither 1500 nor 2 is the value 1000 that hiding uses, so nothing is taken back.
    EXPECT_EQ(DockHiding::holdCommands({ true, 1500, 2, std::nullopt }, std::nullopt), std::vector<DockCommand> {});

    struct Case {
        char const* name;
        Record record;
        Current current;
        std::optional<DockShrink::Current> shrinkNow;
        // True when the running Dock still works with the long delay although the stored values
        // are already right. That alone calls for a restart.
        bool dockHoldsDelay;
        std::vector<DockCommand> commands;
    };
    auto withShrink = person;
    // The person's tile size was 48 and the second value was absent.
    withShrink.shrink = DockShrink::Person { 48, std::nullopt };
    // A key absent from the record is deleted rather than written with a default, and a value that
    // already matches gets no command. With nothing to change and no delay held, the plan is empty
    // and the Dock is not restarted. The tile size goes from 16 back to 48 only when the current
    // shrink values are known.
    Case const cases[] = {
        { "absent autohide and delay", person, { true, 1000, std::nullopt, std::nullopt }, std::nullopt, false, { deleting("autohide"), deleting("autohide-delay"), restart } },
        { "autohide false, own delay", recordOf(false, 0.5, std::nullopt), { true, 1000, std::nullopt, std::nullopt }, std::nullopt, false,
            { write("autohide", "-bool", "false"), write("autohide-delay", "-float", "0.5"), restart } },
        { "the person had it hidden too", recordOf(true, std::nullopt, std::nullopt), { true, 1000, std::nullopt, std::nullopt }, std::nullopt, false, { deleting("autohide-delay"), restart } },
        { "already the person's", recordOf(false, std::nullopt, std::nullopt), { false, std::nullopt, std::nullopt, std::nullopt }, std::nullopt, false, {} },
        { "already the person's, the Dock still holds the delay", recordOf(false, std::nullopt, std::nullopt), { false, std::nullopt, std::nullopt, std::nullopt }, std::nullopt, true, { restart } },
        { "a delay of 1500 is left alone", recordOf(true, std::nullopt, std::nullopt), { true, 1500, std::nullopt, std::nullopt }, std::nullopt, false, {} },
        { "shrink first", withShrink, { false, std::nullopt, std::nullopt, std::nullopt }, DockShrink::Current { 16, std::nullopt }, false, { write("tilesize", "-float", "48.0"), restart } },
        { "shrink without its current values", withShrink, { false, std::nullopt, std::nullopt, std::nullopt }, std::nullopt, false, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockHiding::restoreCommands(c.record, c.current, c.shrinkNow, c.dockHoldsDelay), c.commands);
    }
}

TEST(DockHiding, PutBackDidNotTakeLooksOnlyAtTheProductsValues)
{
    auto const hadItOn = recordOf(true, std::nullopt, std::nullopt);
    // The record has no autohide, so autohide still being on with a delay of 1000 means that the
    // values were not put back.
    EXPECT_TRUE(DockHiding::putBackDidNotTake(recordOf(std::nullopt, std::nullopt, std::nullopt), { true, 1000, std::nullopt, std::nullopt }));
    EXPECT_FALSE(DockHiding::putBackDidNotTake(recordOf(std::nullopt, std::nullopt, std::nullopt), { std::nullopt, std::nullopt, std::nullopt, std::nullopt }));
    // "autohide" stays on because the person had it on.
    EXPECT_FALSE(DockHiding::putBackDidNotTake(hadItOn, { true, std::nullopt, std::nullopt, std::nullopt }));
    // Autohide may stay on here, but a time modifier of 1000 is enough to tell that the old values
    // did not return.
    EXPECT_TRUE(DockHiding::putBackDidNotTake(hadItOn, { true, std::nullopt, 1000, std::nullopt }));
}

TEST(DockHiding, CurrentValues)
{
    EXPECT_TRUE((Current { true, 1000, std::nullopt, std::nullopt }.isHidden()));
    EXPECT_FALSE((Current { true, 999, std::nullopt, std::nullopt }.isHidden()));
    EXPECT_FALSE((Current { true, std::nullopt, std::nullopt, std::nullopt }.isHidden()));
    // With true passed, a delay as short as 0.1 will do. Autohide must still be on, as the next
    // line shows.
    EXPECT_TRUE((Current { true, 0.1, std::nullopt, std::nullopt }.isHidden(true)));
    EXPECT_FALSE((Current { std::nullopt, 1000, std::nullopt, std::nullopt }.isHidden(true)));
    // Values that hiding itself sets are not taken for the person's, so all of them drop out and
    // an empty Current is left.
    EXPECT_EQ((Current { true, 1000, 1000, true }.personal()), (Current {}));
    // A delay of 999 and a modifier of 2 do not come from hiding, so they stay, and autohide with
    // them. The bouncing value is dropped even here.
    EXPECT_EQ((Current { true, 999, 2, false }.personal()), (Current { true, 999, 2, std::nullopt }));
    auto record = recordOf(true, 3, 4);
    record.noBouncing = true;
    // The recorded bouncing value is left out as well, although it is set on the line above.
    EXPECT_EQ(record.person(), (Current { true, 3, 4, std::nullopt }));
}

TEST(DockHiding, QuietingAndBounceBack)
{
    auto const person = recordOf(std::nullopt, std::nullopt, std::nullopt);
    auto const quietOn = write("no-bouncing", "-bool", "true");
    // The result pairs the record to keep with the commands to run, and is empty when there is
    // nothing to do.
    auto first = DockHiding::quieting(true, person, {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first.quietsBounce, true);
    // The person had no value, and the record keeps it that way. The separate flag is what says
    // that bouncing is quieted.
    EXPECT_EQ(first->first.noBouncing, std::nullopt);
    EXPECT_EQ(first->second, std::vector<DockCommand> { quietOn });
    // Once the Dock has it on there is nothing to do.
    EXPECT_EQ(DockHiding::quieting(true, first->first, { std::nullopt, std::nullopt, std::nullopt, true }), std::nullopt);
    // Quieting again while the record already quiets keeps the person's value.
    auto again = DockHiding::quieting(true, first->first, { std::nullopt, std::nullopt, std::nullopt, false });
    // The current false must not enter the record as the person's value. If it did, putting back
    // would write false instead of deleting the key.
    EXPECT_EQ(again->first, first->first);

    EXPECT_EQ(DockHiding::quieting(false, person, {}), std::nullopt);
    auto back = DockHiding::quieting(false, first->first, { std::nullopt, std::nullopt, std::nullopt, true });
    ASSERT_TRUE(back);
    // Going back clears the flag as well, so the record equals the one from before quieting.
    EXPECT_EQ(back->first, person);
    EXPECT_EQ(back->second, std::vector<DockCommand> { deleting("no-bouncing") });

    struct Case {
        char const* name;
        std::optional<bool> own;
        std::optional<bool> now;
        std::optional<DockCommand> command;
    };
    // A command is needed only while the value reads true and the person's own was not true. When
    // it already reads false, somebody has changed it since, and it is left so.
    Case const cases[] = {
        { "absent before", std::nullopt, true, deleting("no-bouncing") },
        { "off before", false, true, write("no-bouncing", "-bool", "false") },
        { "on before", true, true, std::nullopt },
        { "off now", std::nullopt, false, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = person;
        // Set in each case, so that the results differ only by the person's value and the current
        // one.
        record.quietsBounce = true;
        record.noBouncing = c.own;
        EXPECT_EQ(DockHiding::bounceBack(record, { std::nullopt, std::nullopt, std::nullopt, c.now }), c.command);
    }
}

TEST(DockHiding, LeftoversOfEarlierRuns)
{
    // The gate's lambda answers whether something else stands in the way: false lets the restore
    // through, and true blocks it for the same record.
    RestoreGate const app { AppRole::app, [] { return false; } };
    RestoreGate const notAlone { AppRole::app, [] { return true; } };
    auto record = recordOf(false, std::nullopt, std::nullopt);
    record.claimedAt = Date { 100 };
    // Only pid 900 counts as running, so the record's 812 belongs to a process that has ended.
    auto const live = [](std::int32_t pid) { return pid == 900; };
    EXPECT_FALSE(DockHiding::mayRestoreLeftover(std::nullopt, 1, Date { 200 }, app, live));
    EXPECT_FALSE(DockHiding::mayRestoreLeftover(record, 1, Date { 200 }, notAlone, live));
    EXPECT_TRUE(DockHiding::mayRestoreLeftover(record, 1, Date { 200 }, app, live));
    auto ofLiveApp = record;
    // A live owner may still need its record, so nobody else restores from it.
    ofLiveApp.pid = 900;
    EXPECT_FALSE(DockHiding::mayRestoreLeftover(ofLiveApp, 1, Date { 200 }, app, live));
    // The own pid: only a record stamped before this process started.
    EXPECT_TRUE(DockHiding::mayRestoreLeftover(record, 812, Date { 200 }, app, live));
    // The record was stamped at 100 and this process started at 50, so the stamp is from this run.
    // With a start at 200 it is from an earlier process that had the same pid.
    EXPECT_FALSE(DockHiding::mayRestoreLeftover(record, 812, Date { 50 }, app, live));
    // Without a start time the two runs cannot be told apart, and the answer is no.
    EXPECT_FALSE(DockHiding::mayRestoreLeftover(record, 812, std::nullopt, app, live));

    auto hiddenOnly = recordOf(false, std::nullopt, std::nullopt);
    // This record has no claimedAt, so the time of hiding serves as its stamp.
    hiddenOnly.hiddenAt = Date { 100 };
    EXPECT_TRUE(DockHiding::isLeftByAnEarlierRun(hiddenOnly, Date { 100.5 }));
    // The stamp has to be strictly before the start; equal times do not count as an earlier run.
    EXPECT_FALSE(DockHiding::isLeftByAnEarlierRun(hiddenOnly, Date { 100 }));
    // A record without any stamp is never taken for an earlier run's.
    EXPECT_FALSE(DockHiding::isLeftByAnEarlierRun(recordOf(false, std::nullopt, std::nullopt), Date { 100 }));
}

TEST(DockHiding, RecordStoredForm)
{
    // Absent values are left out of the text instead of being written as null.
    EXPECT_EQ(platform::encodeJson(recordOf(false, std::nullopt, std::nullopt)), R"({"autohide":false,"pid":812})");
    Record bare;
    bare.pid = 7;
    EXPECT_EQ(platform::encodeJson(bare), R"({"pid":7})");
    Record full = recordOf(true, 0.5, 1.25);
    full.shrink = DockShrink::Person { 48, std::nullopt };
    full.hiddenAt = Date { 1.5 };
    full.owedRestart = DockProcess { 300, Date { 2 } };
    full.quietsBounce = true;
    full.noBouncing = false;
    full.claimedAt = Date { 3 };
    full.heldByPointer = true;
    auto const text = platform::encodeJson(full);
    // The comparison is exact, so it pins the names and order of the keys, and dates as plain
    // numbers. Renaming a field would change the stored form.
    EXPECT_EQ(text, R"({"autohide":true,"autohideDelay":0.5,"autohideTimeModifier":1.25,"pid":812,"shrink":{"tileSize":48},"hiddenAt":1.5,)"
                    R"("owedRestart":{"pid":300,"started":2},"quietsBounce":true,"noBouncing":false,"claimedAt":3,"heldByPointer":true})");
    EXPECT_EQ(DockHiding::record(text), full);

    struct Case {
        char const* name;
        std::optional<std::string> data;
        bool reads;
    };
    // The pid is required, and one bad field refuses the whole record instead of just that field.
    // 3000000000 is above 2147483647, the largest value of a 32-bit signed pid, and the number 1
    // is not accepted as a boolean.
    Case const cases[] = {
        { "nothing", std::nullopt, false },
        { "no pid", "{}", false },
        { "null counts as absent", R"({"pid":1,"autohide":null})", true },
        { "other keys are ignored", R"({"pid":1,"extra":[1]})", true },
        { "wrong type", R"({"pid":1,"autohide":1})", false },
        { "pid out of range", R"({"pid":3000000000})", false },
        { "owed restart without start", R"({"pid":1,"owedRestart":{"pid":2}})", false },
        { "not JSON", "{", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockHiding::record(c.data).has_value(), c.reads);
    }
}

TEST(DockHiding, CommandPlans)
{
    auto const writeA = write("a", "-bool", "true");
    auto const writeB = write("b", "-bool", "true");
    struct Case {
        char const* name;
        std::vector<DockCommand> plan;
        DockRestart::Outcome outcome;
        // Empty when the plan holds no restart at all, otherwise whether its changes count as
        // taken.
        std::optional<bool> result;
        // Counts the commands given to the first lambda. The restart is not among them, as it goes
        // through its own callback.
        int executed;
        int liveCalls;
    };
    // With writes before it, a restart that is deferred or stuck gives false, and only the
    // deferred one makes a live call. A restart standing alone gives true even when stuck, since
    // no write depends on it. A write placed after the restart is still executed, but the result
    // is false because that restart came too early for it.
    Case const cases[] = {
        { "writes then restarted", { writeA, writeB, restart }, DockRestart::Outcome::restarted, true, 2, 0 },
        { "writes then forced", { writeA, restart }, DockRestart::Outcome::forced, true, 1, 0 },
        { "writes then deferred", { writeA, writeB, restart }, DockRestart::Outcome::deferred, false, 2, 1 },
        { "writes then stuck", { writeA, writeB, restart }, DockRestart::Outcome::stuck, false, 2, 0 },
        { "restart alone, stuck", { restart }, DockRestart::Outcome::stuck, true, 0, 0 },
        { "restart alone, not running", { restart }, DockRestart::Outcome::notRunning, true, 0, 0 },
        { "a write after the restart", { restart, writeA }, DockRestart::Outcome::restarted, false, 1, 0 },
        { "no restart", { writeA }, DockRestart::Outcome::restarted, std::nullopt, 1, 0 },
        { "empty", {}, DockRestart::Outcome::restarted, std::nullopt, 0, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        int executed = 0;
        // Keeps the values passed on, though only their number is compared.
        std::vector<bool> live;
        // The restart callback answers with the case's outcome, so no Dock is touched and each
        // branch can be reached at will.
        auto result = DockHiding::run(
            c.plan, [&](DockCommand const&) { ++executed; }, [&] { return c.outcome; }, [] { return false; }, [&](bool on) { live.push_back(on); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(executed, c.executed);
        EXPECT_EQ(live.size(), static_cast<std::size_t>(c.liveCalls));
    }
}
