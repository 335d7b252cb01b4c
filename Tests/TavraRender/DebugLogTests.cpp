/*
 * Checks which lines the debug log keeps in memory and which it writes to the system log, with the
 * switch, the clock and the output replaced by a fake machine. Notes are kept in memory whether
 * the switch is on or off; details, debug-only lines and slow timings reach the system log alone,
 * and only when it is on.
 */
#include "TavraRender/DebugLog.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace tavras;
using Lines = std::vector<std::string>;

namespace {

struct FakeMachine {
    bool debug = false;
    Lines written;
    std::uint64_t uptime = 5'000'000;

    // The functions hold a pointer to this machine, so a test can change the switch or the time
    // later, but the machine must outlive the log.
    DebugLog::System system()
    {
        return {
            .debugSwitch = [this] { return debug; },
            .writeSystemLog = [this](std::string const& line) { written.push_back(line); },
            .stamp = [] { return std::string("09:05:03.007"); },
            .uptimeNanoseconds = [this] { return uptime; },
        };
    }
};

}

TEST(DebugLog, SwitchedOffItKeepsNotesButWritesNothingAndBuildsNothingExtra)
{
    FakeMachine machine;
    DebugLog::Log log(machine.system());
    // Counts the text builders that run. It must stay 0, since building a detail costs time even
    // if nothing is written.
    int built = 0;
    log.note("drawn", [&] { ++built; return std::string("secret"); });
    log.debugOnly([&] { ++built; return std::string("detail"); });
    auto watch = log.stopwatch("compose", 0);
    EXPECT_EQ(watch.started, 0u);
    log.stop(watch);
    // The log has settled on off by now, so turning the switch on later changes nothing.
    machine.debug = true;
    log.note("still off");
    EXPECT_EQ(built, 0);
    EXPECT_EQ(machine.written, Lines {});
    EXPECT_EQ(log.recentLines(), (Lines { "09:05:03.007 drawn", "09:05:03.007 still off" }));
}

TEST(DebugLog, SwitchedOnPersonalPartsReachOnlyTheSystemLog)
{
    FakeMachine machine;
    machine.debug = true;
    DebugLog::Log log(machine.system());
    log.note("missing picture");
    log.note("opened", [] { return std::string("/Users/kim/x.png"); });
    log.debugOnly([] { return std::string("layers 12"); });
    EXPECT_EQ(machine.written, (Lines { "missing picture", "opened: /Users/kim/x.png", "layers 12" }));
    EXPECT_EQ(log.recentLines(), (Lines { "09:05:03.007 missing picture", "09:05:03.007 opened" }));
}

TEST(DebugLog, StopwatchesWriteSlowWorkInWholeMilliseconds)
{
    FakeMachine machine;
    machine.debug = true;
    DebugLog::Log log(machine.system());
    auto watch = log.stopwatch("compose", 0);
    EXPECT_EQ(watch.started, 5'000'000u);
    // 2.9 ms is cut to 2, not rounded to 3.
    machine.uptime += 2'900'000;
    log.stop(watch);
    auto patient = log.stopwatch("layout", 3);
    log.stop(patient);
    // The second watch has now run 0.1 ms, below its limit of 3, and stays silent. The first can
    // be stopped again and has reached 2.9 + 0.1 = 3 ms.
    machine.uptime += 100'000;
    log.stop(patient);
    log.stop(watch);
    EXPECT_EQ(machine.written, (Lines { "slow: compose took 2 ms", "slow: compose took 3 ms" }));
    EXPECT_EQ(log.recentLines(), Lines {});
}

TEST(DebugLog, KeepsTheLastFiveHundredLines)
{
    FakeMachine machine;
    DebugLog::Log log(machine.system());
    for (int i = 1; i <= 501; ++i)
        log.note(std::to_string(i));
    auto lines = log.recentLines();
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines.front(), "09:05:03.007 2");
    EXPECT_EQ(lines.back(), "09:05:03.007 501");
}

TEST(DebugLog, StampsAreTwentyFourHourWithMilliseconds)
{
    EXPECT_EQ(DebugLog::stampText(9, 5, 3, 7), "09:05:03.007");
    EXPECT_EQ(DebugLog::stampText(23, 59, 59, 999), "23:59:59.999");
}
