/*
 * Plans drops onto a folder and decides what a drop on the Trash does. The planning tests build
 * real files, links and folders, pass their URLs to `Drop::steps` with the live exists and
 * same-volume callbacks, and compare the returned steps. Free names are checked apart from the
 * disk through a predicate over a set. The Trash test works on URLs alone, so its files need not
 * exist.
 */
#include "TavraKit/DockFolderDrop.hpp"
#include "TavraKit/DockTrashDrop.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sys/stat.h>

using namespace tavras;
using platform::URL;
namespace Drop = DockFolderDrop;

namespace {

// The stream is a temporary, so the file is written and closed when the statement ends. The parent
// folder must already exist, because a failed open goes unreported here.
void touch(std::filesystem::path const& path)
{
    std::ofstream(path) << "x";
}

}

TEST(DockFolderDrop, FreeNames)
{
    struct Case {
        char const* name;
        std::set<std::string> taken;
        char const* free;
    };
    // A trailing number after a space counts as a counter from 2 upwards: with 3 and 4 taken,
    // "Report 3" goes on to 5. With 0 or 1 it stays part of the name, as it does with nothing
    // before the space (" 5"). Leading zeros are lost, so 007 becomes 8. The number goes before
    // the last extension, while a leading or a final dot starts no extension.
    Case const cases[] = {
        { "Report.pdf", {}, "Report.pdf" },
        { "Report.pdf", { "Report.pdf" }, "Report 2.pdf" },
        { "Report.pdf", { "Report.pdf", "Report 2.pdf" }, "Report 3.pdf" },
        { "Report 3.pdf", { "Report 3.pdf" }, "Report 4.pdf" },
        { "Report 3.pdf", { "Report 3.pdf", "Report 4.pdf" }, "Report 5.pdf" },
        { "Report 1.pdf", { "Report 1.pdf" }, "Report 1 2.pdf" },
        { "Report 0.pdf", { "Report 0.pdf" }, "Report 0 2.pdf" },
        { "Report .pdf", { "Report .pdf" }, "Report  2.pdf" },
        { " 5.pdf", { " 5.pdf" }, " 5 2.pdf" },
        { "Report 2b.pdf", { "Report 2b.pdf" }, "Report 2b 2.pdf" },
        { "Report 007", { "Report 007" }, "Report 8" },
        { "archive.tar.gz", { "archive.tar.gz" }, "archive.tar 2.gz" },
        { ".hidden", { ".hidden" }, ".hidden 2" },
        { "name.", { "name." }, "name. 2" },
        { "Folder", { "Folder" }, "Folder 2" },
        // The largest 64-bit number has no successor: it is part of the name.
        { "Report 9223372036854775807.pdf", { "Report 9223372036854775807.pdf" }, "Report 9223372036854775807 2.pdf" },
        { "Report 9223372036854775806.pdf", { "Report 9223372036854775806.pdf" }, "Report 9223372036854775807.pdf" },
        { "Report 99999999999999999999.pdf", { "Report 99999999999999999999.pdf" }, "Report 99999999999999999999 2.pdf" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drop::freeName(c.name, [&](std::string const& name) { return c.taken.contains(name); }), c.free);
    }
}

TEST(DockFolderDrop, PlansOnRealFiles)
{
    test::TemporaryFolder temporary;
    auto const root = temporary.path();
    auto const target = root / "Target";
    auto const one = root / "One";
    auto const two = root / "Two";
    // Made before the files, since `touch` creates no folders.
    for (auto const& folder : { target, one, two })
        std::filesystem::create_directory(folder);
    touch(target / "Report.pdf");
    touch(target / "Report 2.pdf");
    touch(target / "Inside.txt");
    touch(one / "Report.pdf");
    touch(one / "a.txt");
    touch(two / "A.TXT");
    touch(one / "Fresh.txt");
    // `std::filesystem::exists` follows links and would report this name as free, so the plan
    // depends on a check that sees the link itself.
    std::filesystem::create_symlink(root / "nowhere", target / "Dangling");
    touch(one / "Dangling");

    auto const url = [](std::filesystem::path const& path) { return URL::fileURL(path); };
    auto const into = URL::fileURL(target, true);
    // Six sources give five steps: Inside.txt already lies in the target and is left out.
    // Fresh.txt comes in through "..", and its step names the plain path.
    auto const plan = Drop::steps(
        { url(one / "Report.pdf"), url(one / "a.txt"), url(two / "A.TXT"), url(target / "Inside.txt"), url(one / ".." / "One" / "Fresh.txt"),
            url(one / "Dangling") },
        into, Drop::liveExists(), Drop::liveSameVolume(into));
    // Report.pdf and Report 2.pdf are on disk, hence 3. A.TXT collides with nothing on disk but
    // with the a.txt planned one step earlier, so names given out within a plan count as taken,
    // whatever their case.
    std::vector<Drop::Step> const expected {
        { url(one / "Report.pdf"), url(target / "Report 3.pdf"), Drop::Transfer::move },
        { url(one / "a.txt"), url(target / "a.txt"), Drop::Transfer::move },
        { url(two / "A.TXT"), url(target / "A 2.TXT"), Drop::Transfer::move },
        { url(one / "Fresh.txt"), url(target / "Fresh.txt"), Drop::Transfer::move },
        // A link that leads nowhere still takes its name.
        { url(one / "Dangling"), url(target / "Dangling 2"), Drop::Transfer::move },
    };
    EXPECT_EQ(plan, expected);
    EXPECT_TRUE(Drop::steps({}, into, Drop::liveExists(), Drop::liveSameVolume(into)).empty());
    // Planning touches nothing.
    EXPECT_FALSE(std::filesystem::exists(target / "Report 3.pdf"));
    EXPECT_TRUE(std::filesystem::exists(one / "Report.pdf"));

    // A source that is gone is on no known volume: copied, never moved.
    auto const gone = Drop::steps({ url(one / "Gone.txt") }, into, Drop::liveExists(), Drop::liveSameVolume(into));
    // A missing source still gets a step. The size is asserted first because the next line indexes
    // the plan.
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0].transfer, Drop::Transfer::copy);
    EXPECT_EQ(Drop::transfer(std::nullopt), Drop::Transfer::copy);
    EXPECT_EQ(Drop::transfer(false), Drop::Transfer::copy);
    EXPECT_EQ(Drop::transfer(true), Drop::Transfer::move);
}

TEST(DockFolderDrop, AnotherFileSystemIsCopied)
{
    std::filesystem::path const shared = "/dev/shm";
    struct stat sharedStatus {};
    struct stat tempStatus {};
    // Different device numbers prove two file systems. Without them both files would be moved and
    // the test would show nothing, so it is skipped.
    if (::stat(shared.c_str(), &sharedStatus) != 0 || ::stat(std::filesystem::temp_directory_path().c_str(), &tempStatus) != 0
        || sharedStatus.st_dev == tempStatus.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    test::TemporaryFolder temporary;
    // `mkdtemp` writes the final name over the X's, so this must be a writable array rather than a
    // pointer to a literal.
    char pattern[] = "/dev/shm/tavras-drop-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    std::filesystem::path const elsewhere = pattern;
    touch(elsewhere / "Far.txt");
    touch(temporary.path() / "Near.txt");
    std::filesystem::create_directory(temporary.path() / "Target");
    // A folder tile may be a link to its folder: what it leads to counts.
    std::filesystem::create_directory_symlink(temporary.path() / "Target", elsewhere / "TargetLink");

    // Both targets end in the same folder on the temporary volume, so Far.txt is copied and
    // Near.txt moved each time. Judging the link by its own place in /dev/shm would swap the two
    // results.
    for (auto const& folder : { temporary.path() / "Target", elsewhere / "TargetLink" }) {
        SCOPED_TRACE(folder.string());
        auto const into = URL::fileURL(folder);
        auto const plan = Drop::steps({ URL::fileURL(elsewhere / "Far.txt"), URL::fileURL(temporary.path() / "Near.txt") }, into, Drop::liveExists(),
            Drop::liveSameVolume(into));
        ASSERT_EQ(plan.size(), 2u);
        EXPECT_EQ(plan[0].transfer, Drop::Transfer::copy);
        EXPECT_EQ(plan[1].transfer, Drop::Transfer::move);
    }
    // `mkdtemp` leaves removal to its caller. `remove_all` deletes TargetLink itself and does not
    // follow it into Target.
    std::filesystem::remove_all(elsewhere);
}

TEST(DockTrashDrop, Decisions)
{
    auto const file = URL::fileURL("/Users/me/a.txt");
    auto const web = *URL::parse("https://example.com/page");
    struct Case {
        char const* name;
        bool overTrash;
        std::vector<URL> files;
        // Empty when no Dock tile is being dragged, true for a kept tile, false for the tile of an
        // app that is merely running.
        std::optional<bool> kept;
        DockTrashDrop decision;
    };
    using enum DockTrashDrop;
    // The tile state outranks the files: with the same file over the Trash, true removes the tile
    // and false does nothing. Without a tile the files decide together, so one web address stops
    // the whole drop instead of trashing the rest.
    Case const cases[] = {
        { "not over the Trash", false, { file }, std::nullopt, nothing },
        { "not over the Trash, a kept tile", false, {}, true, nothing },
        { "a kept tile", true, { file }, true, removeFromDock },
        { "a running app's tile", true, { file }, false, nothing },
        { "nothing dragged", true, {}, std::nullopt, nothing },
        { "files", true, { file, URL::fileURL("/b") }, std::nullopt, moveToTrash },
        { "a web address among them", true, { file, web }, std::nullopt, nothing },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockTrashDrops::decide(c.overTrash, c.files, c.kept), c.decision);
    }
}
