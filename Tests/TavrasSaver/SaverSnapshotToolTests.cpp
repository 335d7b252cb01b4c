/*
 * Kills the snapshot tool again and again while it writes and checks that look.json still holds
 * one complete snapshot. Two looks are first written undisturbed to learn their exact texts;
 * afterwards runs alternate between them, and the file must equal one text or the other.
 */
#include "Platform/Files.hpp"
#include "TestSupport/KillWhileWriting.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace tavras;
namespace fs = std::filesystem;

namespace {

// Runs the snapshot tool as the app would; its exit status.
int writeSnapshot(fs::path const& bundle, std::string const& lookID)
{
    pid_t const child = ::fork();
    // execv returns only on failure, and _exit then ends the child without running the test
    // program's exit handlers. 127 marks a tool that did not start.
    if (child == 0) {
        char const* const arguments[] = { TAVRAS_SAVER_SNAPSHOT, bundle.c_str(), lookID.c_str(), nullptr };
        ::execv(TAVRAS_SAVER_SNAPSHOT, const_cast<char* const*>(arguments));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A real exit status lies between 0 and 255, so -1 cannot be mistaken for one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}

TEST(SaverSnapshotTool, AWriterKilledAtAnyMomentLeavesOneWholeSnapshot)
{
    test::TemporaryFolder folder;
    auto const bundle = folder.path() / "Tavras.saver";
    auto const file = bundle / "Contents" / "Resources" / "Snapshot" / "look.json";
    std::string const looks[] = { "builtin.snowed-in-cabin", "builtin.quiet-pier" };
    std::optional<std::string> texts[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(writeSnapshot(bundle, looks[i]), 0) << looks[i];
        texts[i] = platform::readFile(file);
    }
    // Two unreadable files would also compare equal and stop the test here.
    ASSERT_NE(texts[0], texts[1]);
    // Each run of the tool starts a program, so pauses run longer than for
    // the stores' own writes.
    test::killWhileWriting(
        60, [&](std::uint64_t n) { writeSnapshot(bundle, looks[n % 2]); },
        [&] {
            auto const text = platform::readFile(file);
            ASSERT_TRUE(text) << "no snapshot";
            EXPECT_TRUE(text == texts[0] || text == texts[1]) << *text;
        },
        std::chrono::microseconds(60000));
}
