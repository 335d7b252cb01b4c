/*
 * Tries the journal on real files in temporary folders, where a record is kept twice, as a main
 * file and a backup copy. A write goes through a temporary file whose name carries the writer's
 * pid, and a read takes the main file first and the backup when that one does not decode. The
 * later tests disturb this path with folders in the way, killed writers and planted leftovers,
 * then check which record reads back and which files remain.
 */
#include "TavraKit/DockHidingJournal.hpp"

#include "Platform/Files.hpp"
#include "TestSupport/KillWhileWriting.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavras;
namespace fs = std::filesystem;

namespace {

// With the default, the stored text holds "autohide":false. Passing nullopt leaves the key out,
// which is what a file such as {"pid":5} decodes to.
DockHiding::Record recordOf(std::int32_t pid, std::optional<bool> autohide = false)
{
    DockHiding::Record record;
    record.autohide = autohide;
    record.pid = pid;
    return record;
}

}

TEST(DockHidingJournal, PathsBesideTheJournal)
{
    DockHidingJournal const journal { "/tmp/x/DockHidden.json" };
    EXPECT_EQ(journal.backupURL(), "/tmp/x/DockHidden.copy.json");
    // The name starts with a dot and ends in the pid and ".writing". The cleanup test at the end
    // plants names of just this form, so both must change together.
    EXPECT_EQ(DockHidingJournal::temporaryURL(journal.url), "/tmp/x/.DockHidden.json." + std::to_string(::getpid()) + ".writing");
    EXPECT_EQ(DockHidingJournal::standard().url.filename(), "DockHidden.json");
}

TEST(DockHidingJournal, WritesBothFilesAndReadsThemBack)
{
    test::TemporaryFolder folder;
    // The "Tavras" folder does not exist yet, so the first write has to create it.
    DockHidingJournal const journal { folder.path() / "Tavras" / "DockHidden.json" };
    EXPECT_EQ(journal.read(), std::nullopt);
    journal.write(recordOf(812));
    EXPECT_EQ(platform::readFile(journal.url), R"({"autohide":false,"pid":812})");
    EXPECT_EQ(platform::readFile(journal.backupURL()), platform::readFile(journal.url));
    EXPECT_EQ(journal.read(), recordOf(812));
    struct stat info {};
    ASSERT_EQ(::stat(journal.url.c_str(), &info), 0);
    // The umask can only be read by setting it, so the lambda sets 0 and puts the old value back
    // at once. With a umask of 077 the expected mode is 0644 & ~0077 = 0600.
    EXPECT_EQ(info.st_mode & 0777, 0644 & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }());
    // Two entries are the journal and its backup, so no temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(journal.url.parent_path()), {}), 2);

    journal.remove();
    EXPECT_FALSE(fs::exists(journal.url));
    EXPECT_FALSE(fs::exists(journal.backupURL()));
    // Both files are already gone here. An exception from this second call would fail the test.
    journal.remove();
}

TEST(DockHidingJournal, DamagedJournalFallsBackToTheBackup)
{
    test::TemporaryFolder folder;
    DockHidingJournal const journal { folder.path() / "DockHidden.json" };
    struct Case {
        char const* name;
        std::optional<std::string> main;
        std::optional<std::string> backup;
        std::optional<DockHiding::Record> read;
    };
    // "{}" is valid JSON but has no pid, so record 5 comes from the backup. In the last case both
    // files decode, and 7 rather than 8 shows that the main file is asked first.
    Case const cases[] = {
        { "no pid, backup decodes", "{}", R"({"pid":5})", recordOf(5, std::nullopt) },
        { "main missing", std::nullopt, R"({"pid":6,"autohide":false})", recordOf(6) },
        { "truncated, backup damaged too", R"({"pid":)", "nonsense", std::nullopt },
        { "main wins", R"({"pid":7,"autohide":false})", R"({"pid":8})", recordOf(7) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A case with nullopt writes no file, so without this it would read what the case before
        // it left.
        journal.remove();
        if (c.main)
            platform::writeAtomically(journal.url, *c.main);
        if (c.backup)
            platform::writeAtomically(journal.backupURL(), *c.backup);
        EXPECT_EQ(journal.read(), c.read);
    }
}

TEST(DockHidingJournal, FailedWritesLeaveTheOldFilesAndNoTemporaryFile)
{
    test::TemporaryFolder folder;
    DockHidingJournal const journal { folder.path() / "DockHidden.json" };
    journal.write(recordOf(1));
    // A folder where the backup should be: the rename fails, the journal
    // itself is written.
    fs::remove(journal.backupURL());
    fs::create_directory(journal.backupURL());
    // The entry inside keeps the folder from being empty, so a plain remove cannot clear it out of
    // the way either.
    fs::create_directory(journal.backupURL() / "keep");
    journal.write(recordOf(2));
    // The write did not throw although its backup failed, and the new record is read from the main
    // file.
    EXPECT_EQ(journal.read(), recordOf(2));

    // A folder in the journal's place: the write throws and nothing changes.
    DockHidingJournal const blocked { folder.path() / "Blocked.json" };
    fs::create_directory(blocked.url);
    fs::create_directory(blocked.url / "keep");
    EXPECT_THROW(blocked.write(recordOf(3)), DockHidingJournal::WriteError);
    EXPECT_FALSE(fs::exists(DockHidingJournal::temporaryURL(blocked.url)));
    EXPECT_FALSE(fs::exists(DockHidingJournal::temporaryURL(journal.backupURL())));
    try {
        DockHidingJournal::writeThrough("x", blocked.url);
    } catch (DockHidingJournal::WriteError const& error) {
        EXPECT_EQ(error.code, 512);
    }
    // A file where the folder should be: the folder's error.
    platform::writeAtomically(folder.path() / "file", "x");
    EXPECT_THROW((DockHidingJournal { folder.path() / "file" / "DockHidden.json" }.write(recordOf(4))), std::system_error);
}

TEST(DockHidingJournal, AKillAtAnyMomentOfAWriteLeavesAJournal)
{
    test::TemporaryFolder folder;
    DockHidingJournal const journal { folder.path() / "DockHidden.json" };
    // extension() gives only the last suffix, so ".DockHidden.json.812.writing" counts and the two
    // finished files do not.
    auto const writing = [&] {
        return std::count_if(fs::directory_iterator(folder.path()), fs::directory_iterator(), [](auto const& entry) { return entry.path().extension() == ".writing"; });
    };
    // A whole journal has to exist before the first kill, as a writer may end before it finishes
    // any write of its own.
    journal.write(recordOf(1));
    // The records alternate between pid 1 and 2, and autohide is true for each third n: n = 3
    // gives pid 2 with true, n = 4 gives pid 1 with false. The file's length changes with them.
    test::killWhileWriting(
        40, [&](std::uint64_t n) { journal.write(recordOf(static_cast<std::int32_t>(1 + n % 2), n % 3 == 0)); },
        [&] {
            auto const read = journal.read();
            // Leaves the lambda when nothing was read, before the lines below dereference it.
            ASSERT_TRUE(read);
            EXPECT_TRUE(read->pid == 1 || read->pid == 2);
            // The journal itself is always whole, never only the backup.
            EXPECT_TRUE(DockHiding::record(platform::readFile(journal.url)));
            // What the killed writer was writing stays behind until the next
            // write of that file: at most one of the journal's and one of the
            // backup's.
            EXPECT_LE(writing(), 2);
        });
    journal.write(recordOf(3));
    // The write just above cleared what the killed writers left of both files.
    EXPECT_EQ(writing(), 0);
    EXPECT_EQ(journal.read(), recordOf(3));
}

TEST(DockHidingJournal, AWriteRemovesTheTemporariesOfEndedWritersOfTheSameFile)
{
    test::TemporaryFolder folder;
    DockHidingJournal const journal { folder.path() / "DockHidden.json" };
    auto const ended = std::to_string(test::endedProcessID());
    struct Case {
        std::string name;
        bool removed;
    };
    // Only a dot, the journal's or the backup's own name, the pid of an ended process and a final
    // ".writing" together make a file removable. Each false case breaks one part of that.
    Case const cases[] = {
        { ".DockHidden.json." + ended + ".writing", true },
        { ".DockHidden.copy.json." + ended + ".writing", true },
        // Process 1 always runs.
        { ".DockHidden.json.1.writing", false },
        { ".DockHidden.json." + ended + ".0123456789abcdef.tmp", false },
        { ".DockHidden.json." + ended + ".writing.kept", false },
        { ".Other.json." + ended + ".writing", false },
    };
    for (auto const& c : cases)
        platform::writeAtomically(folder.path() / c.name, "left");
    journal.write(recordOf(9));
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(folder.path() / c.name), !c.removed);
    }
    EXPECT_EQ(journal.read(), recordOf(9));
}
