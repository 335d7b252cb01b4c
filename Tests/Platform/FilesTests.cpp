/*
 * Checks that file writes, moves and removals are all-or-nothing, leave no stray temporaries and
 * last through a power cut. The tests work on real files in a temporary folder of their own.
 * Crashed writers are imitated by files named with an ended process's id, or made for real by
 * forking and killing. Where durability matters, a recorder takes down the file calls, and it has
 * to be created after the setup so that it sees only the operation under test.
 */
#include "Platform/Files.hpp"

#include "Platform/Defaults.hpp"
#include "Platform/PropertyList.hpp"
#include "TestSupport/FileCalls.hpp"
#include "TestSupport/KillWhileWriting.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace tavras::platform;
namespace fs = std::filesystem;

namespace {

// Keeps the nine permission bits alone. If the file cannot be read, the zeroed struct makes the
// result 0, which matches none of the expected modes.
unsigned mode(fs::path const& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

}

TEST(Files, AtomicWriteReplacesWholeFileAndLeavesNothingBeside)
{
    tavras::test::TemporaryFolder folder;
    auto target = folder.path() / "a" / "b" / "store.json";
    writeAtomically(target, "first");
    writeAtomically(target, "second");
    EXPECT_EQ(readFile(target), "second");
    // One entry means that both the temporary of the first save and that of the second are gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

TEST(Files, PrivateStoresAreOwnerOnly)
{
    tavras::test::TemporaryFolder folder;
    auto target = folder.path() / "private" / "History.sealed";
    writeAtomically(target, "x", FileProtection::privateStore);
    EXPECT_EQ(mode(target), 0600u);
    // The folder was made by the write itself, so the protection has to reach the folders it
    // creates as well as the file.
    EXPECT_EQ(mode(target.parent_path()), 0700u);
}

TEST(Files, FailedWriteLeavesNoTemporaryFileBehind)
{
    tavras::test::TemporaryFolder folder;
    // A folder in the way of the rename makes the write fail.
    auto blocked = folder.path() / "dir";
    // The inner folder keeps the target from being empty, so no rename can replace it, and it
    // shows afterwards that the target was left whole.
    fs::create_directories(blocked / "inside");
    EXPECT_THROW(writeAtomically(blocked, "new"), std::system_error);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    // Reading a missing file gives nullopt and does not throw, unlike the failed write above.
    EXPECT_EQ(readFile(folder.path() / "missing"), std::nullopt);
}

// A save removes the temporaries that ended writers of its file left; a
// sweep of the folder removes those of every file, synchronised.
TEST(Files, TheTemporariesOfEndedWritersAreRemovedBySavesAndSweeps)
{
    tavras::test::TemporaryFolder folder;
    auto const at = fs::canonical(folder.path());
    auto const ended = std::to_string(tavras::test::endedProcessID());
    struct Case {
        std::string name;
        bool removedBySave;
        bool removedBySweep;
    };
    // A temporary is a dot, the file's name, the writer's process id, sixteen hexadecimal digits
    // and .tmp. The file's name may itself hold dots and numbers, as in a.b.5, so the id has to be
    // found from the end. Names with no digits, a letter past f, something after .tmp, an empty
    // file name or no leading dot do not count and must survive both ways of removal.
    Case const cases[] = {
        { ".store.json." + ended + ".0123456789abcdef.tmp", true, true },
        // Process 1 always runs.
        { ".store.json.1.0123456789abcdef.tmp", false, false },
        { ".other.json." + ended + ".0123456789abcdef.tmp", false, true },
        { ".a.b.5." + ended + ".0123456789abcdef.tmp", false, true },
        { ".store.json." + ended + ".tmp", false, false },
        { ".store.json." + ended + ".0123456789abcdeg.tmp", false, false },
        { ".store.json." + ended + ".0123456789abcdef.tmp.kept", false, false },
        { ".." + ended + ".0123456789abcdef.tmp", false, false },
        { "store.json." + ended + ".0123456789abcdef.tmp", false, false },
    };
    for (auto const& c : cases)
        writeAtomically(at / c.name, "left");
    // This save belongs to store.json, so it may take that file's leftovers but has to leave those
    // of other.json and a.b.5 to the sweep.
    writeAtomically(at / "store.json", "saved");
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(at / c.name), !c.removedBySave);
        // Puts back what the save removed, so that the sweep meets the full set again.
        writeAtomically(at / c.name, "left");
    }
    EXPECT_EQ(readFile(at / "store.json"), "saved");

    // Starts only now, so the many writes above are not among the calls checked for durability.
    tavras::test::FileCallRecorder recorder;
    removeEndedWritersTemporariesIn(at);
    EXPECT_EQ(recorder.notDurable(), std::vector<std::string> {});
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(at / c.name), !c.removedBySweep);
    }
    EXPECT_EQ(readFile(at / "store.json"), "saved");
}

// Writers of one large file save at once, each without pause, and all are
// killed at one random moment, many of them inside a save; a writer whose
// temporary another removed would fail its rename and end by itself. After
// the last round one save leaves only the file, holding that save.
TEST(Files, KilledWritersLeaveNothingOnceTheFileIsSavedAgain)
{
    tavras::test::TemporaryFolder folder;
    auto const target = folder.path() / "store.bin";
    std::size_t const size = 1 << 18;
    // Gives the target whole contents before the first round, so the check after the kill holds
    // even if no writer finishes a save in time.
    writeAtomically(target, std::string(size, 'z'));
    std::mt19937_64 random { std::random_device {}() };
    std::uniform_int_distribution<int> pause(1000, 30000);
    // Counts leftovers by their extension; the target ends in .bin and is never counted.
    auto const temporaries = [&] {
        return std::count_if(fs::directory_iterator(folder.path()), fs::directory_iterator(), [](auto const& entry) { return entry.path().extension() == ".tmp"; });
    };
    // A writer is often killed between saves, while it synchronises the
    // folder: some rounds leave nothing.
    std::ptrdiff_t left = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<pid_t> writers;
        // Each of the eight writers fills the file with one letter of its own, so a mixture of two
        // saves would show up as a second letter.
        for (char fill = 'a'; fill < 'a' + 8; ++fill) {
            pid_t const child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                std::string const bytes(size, fill);
                // The child must never return into the test framework. It saves until it is
                // killed, and a failed save ends it through _exit, which skips the exit handlers
                // and buffers inherited from the parent. Status 3 then tells a failed save from a
                // kill.
                try {
                    for (;;)
                        writeAtomically(target, bytes);
                } catch (...) {
                    ::_exit(3);
                }
            }
            writers.push_back(child);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        // All are killed before any is waited for, so they stop at nearly the same moment, some
        // perhaps halfway through a save.
        for (auto writer : writers)
            ::kill(writer, SIGKILL);
        for (auto writer : writers) {
            int status = 0;
            // A killed child keeps its process id until it is waited for. Collecting each one here
            // means that its id belongs to an ended process by the next round.
            ASSERT_EQ(::waitpid(writer, &status, 0), writer);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "a writer failed a save (status " << status << ")";
        }
        auto const whole = readFile(target);
        // Added up round by round, because saves in a later round may already remove what an
        // earlier one left.
        left += temporaries();
        // The file must be one writer's save in full: the right length, and every byte equal to
        // the first.
        ASSERT_TRUE(whole && whole->size() == size && whole->find_first_not_of(whole->front()) == std::string::npos);
    }
    // Without this the test could pass without ever having had a leftover to remove.
    EXPECT_GT(left, 0) << "no writer was killed inside a save";
    writeAtomically(target, "last");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(readFile(target), "last");
}

TEST(Files, MoveNeverReplacesWhatIsThere)
{
    tavras::test::TemporaryFolder folder;
    auto const from = folder.path() / "current.json";
    auto const to = folder.path() / "round1.json";
    writeAtomically(from, "current");
    writeAtomically(to, "archived");
    // Unlike a plain rename, which would replace the target silently, the move fails and both
    // files keep their contents.
    EXPECT_THROW(moveItem(from, to), std::system_error);
    EXPECT_EQ(readFile(from), "current");
    EXPECT_EQ(readFile(to), "archived");

    fs::remove(to);
    moveItem(from, to);
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(readFile(to), "current");
    // The source went with the move before, so a second move has nothing to take and throws.
    EXPECT_THROW(moveItem(from, folder.path() / "other.json"), std::system_error);
}

// A power cut keeps only what was synchronised: every folder a save makes
// is synchronised in its parent once, and every rename is followed by a
// synchronisation of the folder it renamed into, before the save returns.
TEST(Files, ASaveIsDurableWhenItReturns)
{
    tavras::test::TemporaryFolder folder;
    struct Case {
        char const* name;
        std::function<void(fs::path const&)> save;
        std::vector<std::string> calls;
    };
    // The calls are compared in order, with paths relative to the case's folder and a dot for that
    // folder itself. Each new folder is synchronised in its parent before the next one is made
    // inside it. A move between folders synchronises the target folder first and the source folder
    // after it, so the new name is on disk before the old one is given up.
    Case const cases[] = {
        { "an atomic write into folders it makes", [](fs::path const& at) { writeAtomically(at / "a" / "b" / "file", "x"); },
            { "made a", "synchronised .", "made a/b", "synchronised a", "renamed a/b/file", "synchronised a/b" } },
        { "a private store's file", [](fs::path const& at) { writeAtomically(at / "p" / "file", "x", FileProtection::privateStore); },
            { "made p", "synchronised .", "renamed p/file", "synchronised p" } },
        { "a property list", [](fs::path const& at) { PropertyList(1).writeFile(at / "list.plist"); },
            { "renamed list.plist", "synchronised ." } },
        { "a preference domain's first write", [](fs::path const& at) { Defaults("com.example.first", at / "Preferences").set("k", true); },
            { "made Preferences", "synchronised .", "renamed Preferences/com.example.first.plist", "synchronised Preferences" } },
        { "a move into another folder",
            [](fs::path const& at) {
                createFolder(at / "to");
                writeAtomically(at / "from", "x");
                moveItem(at / "from", at / "to" / "moved");
            },
            { "made to", "synchronised .", "renamed from", "synchronised .", "renamed to/moved", "synchronised to", "synchronised ." } },
        { "folders alone", [](fs::path const& at) { createFolder(at / "x" / "y" / "z", FileProtection::privateStore); },
            { "made x", "synchronised .", "made x/y", "synchronised x", "made x/y/z", "synchronised x/y" } },
    };
    int index = 0;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const at = fs::canonical(folder.path()) / std::to_string(index++);
        // Made before the recorder starts, so the case's own folder does not appear among its
        // calls.
        fs::create_directory(at);
        tavras::test::FileCallRecorder recorder;
        c.save(at);
        EXPECT_EQ(recorder.described(at), c.calls);
        EXPECT_EQ(recorder.notDurable(), std::vector<std::string> {});
    }
}

// A removal lasts through a power cut once it returns: each folder is
// synchronised once emptied, before it goes, and the folder that held it
// after. The temporaries of a removed file go with it, a running writer's
// too; those of other files stay.
TEST(Files, RemovingForGood)
{
    tavras::test::TemporaryFolder folder;
    auto const at = fs::canonical(folder.path());
    writeAtomically(at / "tree" / "inner" / "a", "x");
    writeAtomically(at / "file", "x");
    auto const ended = std::to_string(tavras::test::endedProcessID());
    // The first name carries process 1, which is running. A save would leave it alone, but once
    // the file itself is to go, its temporaries go whoever wrote them.
    std::vector<std::string> const temporaries { ".file.1.0123456789abcdef.tmp", ".file." + ended + ".0123456789abcdef.tmp" };
    // One belongs to another file and the other lacks the sixteen digits, so neither is a
    // temporary of the removed file.
    std::vector<std::string> const others { ".other." + ended + ".0123456789abcdef.tmp", ".file." + ended + ".tmp" };
    for (auto const& name : temporaries)
        writeAtomically(at / name, "left");
    for (auto const& name : others)
        writeAtomically(at / name, "left");
    tavras::test::FileCallRecorder recorder;
    std::error_code error;
    // Paths that do not exist, even ones whose parent is missing, count as already removed and set
    // no error.
    removeForGood({ at / "tree", at / "file", at / "missing", at / "no" / "such" }, error);
    EXPECT_FALSE(error) << error.message();
    auto calls = recorder.described(at);
    // Drops the removals of the temporaries, whose names begin with a dot, because their order is
    // not part of what is compared. The durability check below still covers them.
    std::erase_if(calls, [](std::string const& call) { return call.starts_with("removed ."); });
    // The file and the tree share a parent, so one synchronisation of it at the end covers both
    // removals.
    EXPECT_EQ(calls, (std::vector<std::string> { "removed file", "removed tree/inner/a", "synchronised tree/inner", "removed tree/inner", "synchronised tree", "removed tree", "synchronised ." }));
    EXPECT_EQ(recorder.notDurable(), std::vector<std::string> {});
    for (auto const& name : temporaries)
        EXPECT_FALSE(fs::exists(at / name)) << name;
    for (auto const& name : others)
        EXPECT_TRUE(fs::exists(at / name)) << name;
    EXPECT_FALSE(fs::exists(at / "tree"));
    EXPECT_FALSE(fs::exists(at / "file"));
}

TEST(Files, ApplicationSupportFollowsTheDataHome)
{
    // Copied into a string because setenv may invalidate the pointer that getenv returned. An
    // unset variable is kept apart from an empty one, so that it can be unset again at the end.
    auto const saved = std::getenv("XDG_DATA_HOME") ? std::optional<std::string>(std::getenv("XDG_DATA_HOME")) : std::nullopt;
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(applicationSupportFolder(), fs::path("/data/home"));
    // A relative data home is to be ignored.
    ::setenv("XDG_DATA_HOME", "relative", 1);
    auto const fallback = applicationSupportFolder();
    EXPECT_TRUE(fallback.is_absolute());
    EXPECT_EQ(fallback.filename(), "share");
    if (saved)
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}
