#include "Platform/Files.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>
#include <cstdlib>
#include <optional>
#include <string>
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

TEST(Files, MoveNeverReplacesWhatIsThere)
{
    tavras::test::TemporaryFolder folder;
    auto const from = folder.path() / "current.json";
    auto const to = folder.path() / "round1.json";
    writeAtomically(from, "current");
    writeAtomically(to, "archived");
    EXPECT_THROW(moveItem(from, to), std::system_error);
    EXPECT_EQ(readFile(from), "current");
    EXPECT_EQ(readFile(to), "archived");

    fs::remove(to);
    moveItem(from, to);
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(readFile(to), "current");
    EXPECT_THROW(moveItem(from, folder.path() / "other.json"), std::system_error);
}

TEST(Files, ApplicationSupportFollowsTheDataHome)
{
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
