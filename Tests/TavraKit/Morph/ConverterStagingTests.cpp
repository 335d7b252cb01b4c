/*
 * Checks how a staging folder is recognised as left behind by a process that has ended. The
 * folder's name must carry the process name, and marker files inside hold process ids. isLeftover
 * takes the test for a running process as a function, so the case table passes a made-up set while
 * the second test passes isRunningLive with a real child.
 */
#include "TavraKit/Morph/ConverterStaging.hpp"

#include "Platform/ChildProcess.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavras;

TEST(ConverterStaging, Leftovers)
{
    auto const marker = ConverterStaging::markerName;
    EXPECT_EQ(marker(4711), ".tavras-staging-4711");
    EXPECT_EQ(ConverterStaging::folderPrefix("App"), "NSIRD_App_");

    struct Case {
        char const* name;
        char const* folder;
        std::vector<std::string> contents;
        char const* process;
        std::set<std::int32_t> running;
        bool leftover;
    };
    // A folder counts as leftover when it has a readable marker and none of its processes run, so
    // one live process of two keeps it. Ids must be positive and fit 32 bits, and +42 reads as 42.
    // An empty process name is refused although NSIRD__ would match its prefix.
    Case const cases[] = {
        { "ended", "NSIRD_App_1a2b", { marker(4711), "out.png" }, "App", {}, true },
        { "running", "NSIRD_App_1a2b", { marker(4711), "out.png" }, "App", { 4711 }, false },
        { "other case", "NSIRD_App_1a2b", { marker(4711) }, "app", {}, false },
        { "no number", "NSIRD_App_x", { ".tavras-staging-" }, "App", {}, false },
        { "zero", "NSIRD_App_x", { marker(0) }, "App", {}, false },
        { "negative", "NSIRD_App_x", { marker(-3) }, "App", {}, false },
        { "not a number", "NSIRD_App_x", { ".tavras-staging-12x" }, "App", {}, false },
        { "plus sign", "NSIRD_App_x", { ".tavras-staging-+42" }, "App", { 43 }, true },
        { "plus sign running", "NSIRD_App_x", { ".tavras-staging-+42" }, "App", { 42 }, false },
        { "out of range", "NSIRD_App_x", { ".tavras-staging-99999999999" }, "App", {}, false },
        { "one of two running", "NSIRD_App_x", { marker(5), marker(6) }, "App", { 6 }, false },
        { "both ended", "NSIRD_App_x", { marker(5), "x", marker(6) }, "App", {}, true },
        { "empty process name", "NSIRD__x", { marker(5) }, "", {}, false },
        { "another process's folder", "NSIRD_Other_x", { marker(5) }, "App", {}, false },
        { "no contents", "NSIRD_App_x", {}, "App", {}, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConverterStaging::isLeftover(c.folder, c.contents, c.process, [&](std::int32_t pid) { return c.running.contains(pid); }),
            c.leftover);
    }
}

TEST(ConverterStaging, LiveProcesses)
{
    auto const pid = platform::ChildProcess::start({ "/bin/sleep", "30" });
    std::vector<std::string> const contents { ConverterStaging::markerName(pid) };
    EXPECT_TRUE(ConverterStaging::isRunningLive(pid));
    EXPECT_FALSE(ConverterStaging::isLeftover("NSIRD_App_q", contents, "App", ConverterStaging::isRunningLive));
    ::kill(pid, SIGTERM);
    int status = 0;
    // An ended child keeps its id until it is reaped, so the checks below have to wait for this.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_FALSE(ConverterStaging::isRunningLive(pid));
    EXPECT_TRUE(ConverterStaging::isLeftover("NSIRD_App_q", contents, "App", ConverterStaging::isRunningLive));
    EXPECT_TRUE(ConverterStaging::isRunningLive(::getpid()));
    // Process 1 counts as running even though an ordinary user may not signal it.
    EXPECT_TRUE(ConverterStaging::isRunningLive(1));
    // To kill, 0 means the caller's own process group, so it must not pass as a process.
    EXPECT_FALSE(ConverterStaging::isRunningLive(0));
}
