#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdint>
#include <functional>
#include <poll.h>
#include <random>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace tavras::test {

// The id of a process that has ended, as a killed writer's is: nothing
// runs under it until the system hands it out again.
inline pid_t endedProcessID()
{
    pid_t const child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Starts a child process that calls `write(n)` for n = 0, 1, 2 … until it is
// killed, kills it with SIGKILL at a random moment, and then calls `check()`
// in this process; `rounds` times. The moment is after 0, 1 or 2 finished
// writes (the child reports each through a pipe, so a slow machine still
// gets kills inside later writes) plus a random pause up to `longestPause`.
// The child gets a process group of its own, so programs it starts die
// with it.
inline void killWhileWriting(int rounds, std::function<void(std::uint64_t)> const& write, std::function<void()> const& check,
    std::chrono::microseconds longestPause = std::chrono::microseconds(4000))
{
    std::mt19937_64 random { std::random_device {}() };
    std::uniform_int_distribution<std::int64_t> pause(0, longestPause.count());
    std::uniform_int_distribution<int> finished(0, 2);
    for (int round = 0; round < rounds; ++round) {
        int progress[2];
        ASSERT_EQ(::pipe2(progress, O_CLOEXEC), 0);
        pid_t const child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) {
            ::setpgid(0, 0);
            ::close(progress[0]);
            for (std::uint64_t n = 0;; ++n) {
                try {
                    write(n);
                } catch (...) {
                    ::_exit(3);
                }
                char const done = 1;
                (void)!::write(progress[1], &done, 1);
            }
        }
        ::close(progress[1]);
        ::setpgid(child, child);
        bool stuck = false;
        for (int wanted = finished(random); wanted > 0 && !stuck; --wanted) {
            // A writer that finishes nothing in 20 s is stuck, not slow.
            pollfd waiting { progress[0], POLLIN, 0 };
            char done = 0;
            stuck = ::poll(&waiting, 1, 20000) != 1 || ::read(progress[0], &done, 1) != 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        ::kill(-child, SIGKILL);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(progress[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself (status " << status << ") in round " << round;
        EXPECT_FALSE(stuck) << "the writer finished no write in round " << round;
        SCOPED_TRACE("round " + std::to_string(round));
        check();
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure())
            return;
    }
}

}
