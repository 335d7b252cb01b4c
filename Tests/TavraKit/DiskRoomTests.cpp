/*
 * Checks the two sides of keeping disk use in bounds: whether a write leaves enough free space,
 * and which cache files must go when a folder grows past its cap. The arithmetic is tested with
 * plain numbers first, then against real files in a temporary folder. The cache tests work the
 * same way, first on lists of files made up in memory and then on files whose times are set by
 * hand.
 */
#include "TavraKit/CacheBudget.hpp"
#include "TavraKit/DiskRoom.hpp"

#include "Platform/Files.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/time.h>

using namespace tavras;
namespace fs = std::filesystem;

TEST(DiskRoom, ReserveKeepsTheSmallerOfFivePercentAndTwoGigabytes)
{
    EXPECT_EQ(DiskRoom::reserve(1'000'000'000'000), 2'000'000'000u);
    EXPECT_EQ(DiskRoom::reserve(20'000'000'000), 1'000'000'000u);
    EXPECT_EQ(DiskRoom::reserve(40'000'000'000), 2'000'000'000u);
    // A twentieth of this is 1,999,999,999.95 and the fraction is dropped; in the same way 1,234
    // gives 61 and not 62. The two rules meet at 40 GB.
    EXPECT_EQ(DiskRoom::reserve(39'999'999'999), 1'999'999'999u);
    EXPECT_EQ(DiskRoom::reserve(1'234), 61u);
    EXPECT_EQ(DiskRoom::reserve(0), 0u);
}

TEST(DiskRoom, AllowsWritingAboveTheReserve)
{
    // The arguments are the bytes to write, the free bytes and the volume's size. Of 100 bytes 5
    // are reserved, so with 5 free a write of 0 passes and a write of 1, leaving 4, does not.
    EXPECT_FALSE(DiskRoom::allows(10, 5, 100));
    EXPECT_TRUE(DiskRoom::allows(0, 5, 100));
    EXPECT_FALSE(DiskRoom::allows(1, 5, 100));
    EXPECT_TRUE(DiskRoom::allows(1'000, 2'000'001'000, 40'000'000'000));
    EXPECT_FALSE(DiskRoom::allows(1'001, 2'000'001'000, 40'000'000'000));
}

TEST(DiskRoom, MeasuresTheNearestExistingFolder)
{
    test::TemporaryFolder folder;
    // None of these path parts exists yet, so the measurement has to climb to the temporary
    // folder.
    auto future = folder.path() / "not" / "yet" / "file.bin";
    auto space = DiskRoom::space(future);
    ASSERT_TRUE(space);
    // Free space moves while other programs write; the volume's size does not.
    EXPECT_EQ(space->total, DiskRoom::space(folder.path())->total);
    EXPECT_GT(space->total, 0u);
    EXPECT_TRUE(DiskRoom::allows(0, future));
    EXPECT_FALSE(DiskRoom::allows(space->total + 1, future));
}

TEST(DiskRoom, SizeOfFilesAndFolders)
{
    test::TemporaryFolder folder;
    platform::writeAtomically(folder.path() / "a", std::string(10'000, 'a'));
    platform::writeAtomically(folder.path() / "sub" / "b", std::string(5'000, 'b'));
    auto a = DiskRoom::size(folder.path() / "a");
    // At least, not exactly, so that a size counted in whole disk blocks passes too.
    EXPECT_GE(a, 10'000u);
    EXPECT_GE(DiskRoom::size(folder.path()), a + DiskRoom::size(folder.path() / "sub" / "b"));
    EXPECT_EQ(DiskRoom::size(folder.path() / "missing"), 0u);
}

namespace {

// Each file has 400 bytes, so a cap of 500 leaves room for one, 800 for two and 1,200 for three.
CacheBudget::File file(char const* name, double day)
{
    return { name, 400, platform::Date { day * 86'400 } };
}

}

TEST(CacheBudget, OverCapDeletesLeastRecentlyUsedFirst)
{
    std::vector files { file("c", 3), file("a", 1), file("b", 2) };
    // From 1,200 bytes, deleting "a" leaves 800 and deleting "b" leaves 400, which fits, so "c"
    // stays.
    EXPECT_EQ(CacheBudget::overCap(files, 500, {}), (std::vector<std::string> { "a", "b" }));
    // A protected file still counts towards the total, so "c" has to go in place of "a".
    EXPECT_EQ(CacheBudget::overCap(files, 500, { "a" }), (std::vector<std::string> { "b", "c" }));
    EXPECT_TRUE(CacheBudget::overCap(files, 1'200, {}).empty());
    std::vector same { file("x", 1), file("y", 1), file("z", 1) };
    EXPECT_EQ(CacheBudget::overCap(same, 800, {}), (std::vector<std::string> { "x" }));
    // A file dated in the distant past counts as the oldest and goes first, although it is listed
    // last.
    std::vector undated { file("new", 5), CacheBudget::File { "old", 400, platform::Date::distantPast() } };
    EXPECT_EQ(CacheBudget::overCap(undated, 400, {}), (std::vector<std::string> { "old" }));
}

TEST(CacheBudget, PruneDeletesOnlyCacheFilesOverTheCap)
{
    test::TemporaryFolder folder;
    auto write = [&](char const* name, long seconds) {
        platform::writeAtomically(folder.path() / name, std::string(400, 'x'));
        // Sets both the access and the modification time, which gives the files a known order
        // without waiting between writes.
        struct timeval times[2] = { { seconds, 0 }, { seconds, 0 } };
        ::utimes((folder.path() / name).c_str(), times);
    };
    write("tavras-1.png", 1'000);
    write("tavras-2.png", 2'000);
    write("tavras-3.png", 3'000);
    // Older than the cache files, so it would be the first to go if the name filter were not
    // applied.
    write("keep.txt", 0);
    auto isCache = [](std::string const& name) { return name.starts_with("tavras-"); };
    auto files = CacheBudget::files(folder.path(), isCache);
    ASSERT_EQ(files.size(), 3u);
    CacheBudget::prune(folder.path(), 500, { "tavras-1.png" }, isCache);
    EXPECT_TRUE(fs::exists(folder.path() / "tavras-1.png"));
    EXPECT_FALSE(fs::exists(folder.path() / "tavras-2.png"));
    EXPECT_FALSE(fs::exists(folder.path() / "tavras-3.png"));
    EXPECT_TRUE(fs::exists(folder.path() / "keep.txt"));
    EXPECT_TRUE(CacheBudget::files(folder.path() / "missing", isCache).empty());
}
