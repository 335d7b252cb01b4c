#include "Platform/Files.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tavras::platform;
namespace fs = std::filesystem;

namespace {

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
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);
}

TEST(Files, PrivateStoresAreOwnerOnly)
{
    tavras::test::TemporaryFolder folder;
    auto target = folder.path() / "private" / "History.sealed";
    writeAtomically(target, "x", FileProtection::privateStore);
    EXPECT_EQ(mode(target), 0600u);
    EXPECT_EQ(mode(target.parent_path()), 0700u);
}

TEST(Files, FailedWriteLeavesNoTemporaryFileBehind)
{
    tavras::test::TemporaryFolder folder;
    // A folder in the way of the rename makes the write fail.
    auto blocked = folder.path() / "dir";
    fs::create_directories(blocked / "inside");
    EXPECT_THROW(writeAtomically(blocked, "new"), std::system_error);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(readFile(folder.path() / "missing"), std::nullopt);
}
