/*
 * Checks how a running Dock is recognised again and what follows from it. A process is a pid
 * together with its start time, because a pid alone can be reused. DockIconDebt stores such a
 * process and compares it with the one running now to choose its next step. RestoreGate is
 * separate: it decides from the app's role and a callback whether restoring may go ahead.
 */
#include "TavraKit/DockIconDebt.hpp"
#include "TavraKit/DockProcess.hpp"
#include "TavraKit/ProcessStart.hpp"
#include "TavraKit/RestoreGate.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace tavras;
using platform::Date;

TEST(DockProcess, SamenessAllowsHalfASecondAndEqualityNone)
{
    DockProcess const dock { 500, Date { 1000 } };
    struct Case {
        char const* name;
        std::optional<DockProcess> other;
        bool same;
    };
    // The limit is exclusive and works in both directions: 0.4 seconds either way is the same
    // process, exactly 0.5 is not.
    Case const cases[] = {
        { "0.4 s later", DockProcess { 500, Date { 1000.4 } }, true },
        { "0.4 s earlier", DockProcess { 500, Date { 999.6 } }, true },
        { "exactly 0.5 s", DockProcess { 500, Date { 1000.5 } }, false },
        { "another pid", DockProcess { 501, Date { 1000 } }, false },
        { "absent", std::nullopt, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dock.isSame(c.other), c.same);
    }
    // Equality is stricter than isSame() and compares the start exactly. The extra parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_NE(dock, (DockProcess { 500, Date { 1000.4 } }));
}

TEST(DockProcess, StoredFormNeedsBothKeys)
{
    EXPECT_EQ(platform::encodeJson(DockProcess { 500, Date { 12.5 } }), R"({"pid":500,"started":12.5})");
    // The order of the keys doesn't matter when reading, but a missing key or a pid given as text
    // must fail, also when nested inside a debt.
    EXPECT_EQ(platform::decodeJson<DockProcess>(R"({"started":12.5,"pid":500})"), (DockProcess { 500, Date { 12.5 } }));
    test::expectDecodingFailure<DockProcess>(R"({"pid":500})");
    test::expectDecodingFailure<DockProcess>(R"({"pid":"500","started":1})");
    test::expectDecodingFailure<DockIconDebt>(R"({"dock":{"pid":500}})");
    EXPECT_EQ(platform::encodeJson(DockIconDebt { { 500, Date { 3 } } }), R"({"dock":{"pid":500,"started":3}})");
}

TEST(DockProcess, OnlyAProcessNamedDockIsOne)
{
    auto const own = static_cast<std::int32_t>(::getpid());
    // The test's own process exists but isn't named Dock, so a valid pid alone isn't enough.
    EXPECT_EQ(DockProcess::current(own), std::nullopt);
    EXPECT_EQ(DockProcess::current(0x3fffffff), std::nullopt);
    // The own start lies in the past and is read once.
    ASSERT_TRUE(ProcessStart::own());
    EXPECT_EQ(ProcessStart::own(), ProcessStart::of(own));
    EXPECT_EQ(ProcessStart::of(0x3fffffff), std::nullopt);
}

TEST(DockIconDebt, StepsByTheRunningDock)
{
    DockIconDebt const debt { { 500, Date { 100 } } };
    struct Case {
        char const* name;
        std::optional<DockProcess> running;
        bool watched;
        DockIconDebt::Step step;
    };
    // A restart is due only while the process from the debt still runs and isn't watched. A
    // different run pays the debt, even with the same pid: 110 is 10 seconds after 100. Without a
    // Dock there is nothing to judge yet, so it waits.
    Case const cases[] = {
        { "same run", DockProcess { 500, Date { 100.2 } }, false, DockIconDebt::Step::restart },
        { "same run, watched", DockProcess { 500, Date { 100.2 } }, true, DockIconDebt::Step::wait },
        { "pid reused by a new Dock", DockProcess { 500, Date { 110 } }, false, DockIconDebt::Step::paid },
        { "another Dock", DockProcess { 600, Date { 100 } }, true, DockIconDebt::Step::paid },
        { "no Dock", std::nullopt, false, DockIconDebt::Step::wait },
        { "no Dock, watched", std::nullopt, true, DockIconDebt::Step::wait },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(debt.step(c.running, c.watched), c.step);
    }
}

TEST(RestoreGate, OnlyTheAppAsksAndOnlyWhenAlone)
{
    for (auto role : { AppRole::testHost, AppRole::command, AppRole::unbundled }) {
        // The flag proves that for these roles the callback isn't even called; the role alone
        // refuses.
        bool asked = false;
        EXPECT_FALSE((RestoreGate { role, [&] { asked = true; return false; } }.allowsRestore()));
        EXPECT_FALSE(asked);
    }
    for (bool another : { false, true }) {
        int asked = 0;
        EXPECT_EQ((RestoreGate { AppRole::app, [&] { ++asked; return another; } }.allowsRestore()), !another);
        // The app role must ask exactly once, whichever answer it gets.
        EXPECT_EQ(asked, 1);
    }
}
