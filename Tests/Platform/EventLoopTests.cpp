/*
 * Runs an event loop one step at a time and records which callbacks arrive and in what order.
 * Callbacks add to a local list or set a local time, and each test keeps calling runOnce until
 * enough has arrived, so a missing event shows as a hang and not as a failed comparison.
 */
#include "Platform/EventLoop.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using tavras::platform::EventLoop;

TEST(EventLoop, TimersFireInOrderAndStopWhenCancelled)
{
    EventLoop loop;
    std::vector<std::string> fired;
    EventLoop::TimerID repeating = 0;
    int ticks = 0;
    repeating = loop.addTimer(0.01, 0.01, 0, [&] {
        fired.push_back("tick");
        if (++ticks == 3)
            loop.cancelTimer(repeating);
    });
    loop.addTimer(0.1, 0, 0, [&] { fired.push_back("once"); });
    // The fourth entry shows whether the cancellation worked: a timer still repeating every 0.01
    // would add another tick long before the single one at 0.1.
    while (fired.size() < 4)
        loop.runOnce();
    EXPECT_EQ(fired, (std::vector<std::string> { "tick", "tick", "tick", "once" }));
}

TEST(EventLoop, LeewayNeverMakesAFiringEarly)
{
    EventLoop loop;
    double firedAt = 0;
    double const start = EventLoop::now();
    loop.addTimer(0.02, 0, 0.05, [&] { firedAt = EventLoop::now(); });
    while (firedAt == 0)
        loop.runOnce();
    EXPECT_GE(firedAt, start + 0.02);
}

TEST(EventLoop, SignalsAndProcessEndsReachTheLoop)
{
    EventLoop loop;
    std::vector<std::string> seen;
    loop.onSignal(SIGUSR1, [&] { seen.push_back("usr1"); });
    ::kill(::getpid(), SIGUSR1);
    char const* argv[] = { "/bin/sleep", "0.05", nullptr };
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    ASSERT_TRUE(loop.onExit(child, [&] { seen.push_back("ended"); }));
    while (seen.size() < 2)
        loop.runOnce();
    EXPECT_EQ(seen, (std::vector<std::string> { "usr1", "ended" }));
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by now, so there is no process left to watch and onExit must
    // refuse.
    EXPECT_FALSE(loop.onExit(child, [] { }));

    sigset_t blocked;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
    EXPECT_TRUE(sigismember(&blocked, SIGUSR1));
    // The signal mask outlives the loop, so it is put back for whatever runs next in this process.
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    ::pthread_sigmask(SIG_UNBLOCK, &usr1, nullptr);
}
