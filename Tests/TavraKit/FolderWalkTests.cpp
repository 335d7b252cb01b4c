/*
 * Checks which folders the walk finds below a root, in what order, and when it stops. Most tests
 * build a real tree in a temporary folder and compare paths relative to it. States that are hard
 * to create on disk, such as another volume or a cloud item, come from a copy of the live file
 * system with one function replaced. The walk reports no errors: what it cannot read is simply
 * absent from the result.
 */
#include "TavraKit/FolderWalk.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

using namespace tavras;
namespace fs = std::filesystem;

namespace {

using Folders = std::vector<std::string>;

class FolderWalkTest : public testing::Test {
protected:
    // Folders relative to the root, made with their parents (mode 0755).
    void make(std::initializer_list<char const*> folders)
    {
        // The modes are set by hand because create_directories follows the umask. Under a umask of
        // 002 the folders would be group-writable and the walk would leave them out as shared. The
        // inner loop climbs from the deepest folder and stops before the root.
        for (auto const* folder : folders) {
            fs::create_directories(root / folder);
            for (fs::path p = root / folder; p != root; p = p.parent_path())
                ::chmod(p.c_str(), 0755);
        }
    }
    void touch(char const* file) { std::ofstream(root / file) << "x"; }

    // Also expects that the limit was not reached, so tests that do reach it call
    // FolderWalk::folders directly.
    Folders walk(FolderIconScope scope = FolderIconScope::wholeHome, int limit = FolderWalk::folderLimit,
        FolderWalk::FileSystem const& fileSystem = FolderWalk::FileSystem::live())
    {
        auto const result = FolderWalk::folders(root.string(), scope, limit, [] { return false; }, fileSystem);
        EXPECT_FALSE(result.reachedLimit);
        return relative(result.folders);
    }

    // Works on the path text alone, so links are not resolved.
    Folders relative(Folders const& folders) const
    {
        Folders names;
        for (auto const& folder : folders)
            names.push_back(fs::path(folder).lexically_relative(root).string());
        return names;
    }

    // Must stay above root, which is initialised from it; members are set up in the order of
    // declaration.
    test::TemporaryFolder temporary;
    fs::path const root = temporary.path();
};

}

TEST(FolderWalkNames, SkipsName)
{
    struct Case {
        char const* name;
        int depth;
        bool skipped;
    };
    // Library and Applications count only at depth 1, whereas dot names, node_modules and target
    // count at deeper levels too. Case matters: library and Target stay. Cloud names also match
    // with certain endings, so "Dropbox (Work)" is skipped but "Dropbox Archive" is not, and
    // "Creative Cloud Files me" is skipped but "Creative Cloud Filesystem" is not.
    for (auto const& c : {
             Case { ".Trash", 1, true }, Case { ".hidden", 3, true }, Case { "Icon\r", 2, true }, Case { "Library", 1, true },
             Case { "Applications", 1, true }, Case { "Library", 2, false }, Case { "library", 1, false },
             Case { "node_modules", 4, true }, Case { "target", 2, true }, Case { "Target", 2, false }, Case { "Dropbox", 1, true },
             Case { "Dropbox (Work)", 2, true }, Case { "Dropbox Archive", 1, false }, Case { "OneDrive - Company", 1, true },
             Case { "OneDrive-Personal", 1, true }, Case { "Google Drive Backup", 1, true }, Case { "Creative Cloud Files", 1, true },
             Case { "Creative Cloud Files me", 1, true }, Case { "Creative Cloud Filesystem", 1, false }, Case { "Sync", 1, true },
             Case { "Sync Notes", 1, false }, Case { "Photos", 1, false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FolderWalk::skipsName(c.name, c.depth), c.skipped);
    }
    // Adding a name to either list means changing its count here, and a row above should cover it.
    EXPECT_EQ(FolderWalk::cloudRootNames().size(), 19u);
    EXPECT_EQ(FolderWalk::generatedNames().size(), 10u);
    EXPECT_TRUE(FolderWalk::isProject({ "README", ".hg" }));
    // A marker has to match the whole name: .github does not pass for .git.
    EXPECT_FALSE(FolderWalk::isProject({ "README", ".github", "git" }));
}

TEST_F(FolderWalkTest, BreadthFirstInPathOrder)
{
    make({ "b/inner", "a/x/deeper", "C", "a/y" });
    // Each level is finished before the next begins. Within a level capitals sort before small
    // letters, so C precedes a.
    EXPECT_EQ(walk(), (Folders { "C", "a", "b", "a/x", "a/y", "b/inner", "a/x/deeper" }));
}

TEST_F(FolderWalkTest, LeavesOutWhatMustNotChange)
{
    // Docs/Library survives because the name is barred only at the top. A skipped folder takes its
    // contents with it: neither "Dropbox (Work)/inside" nor Project/src turns up.
    make({ "Library", "Applications", ".Trash", "node_modules", "Docs/Library", "Dropbox (Work)/inside", "OneDrive - Company",
        "Dropbox Archive", "Sync Notes", "Sync", "Project/src", "Marked/sub", "Shared", "Sticky", "Plain", "Tool.app/Contents",
        "Plug.bundle", "Real" });
    fs::create_directories(root / "Project/.git");
    // A .git file marks a project as well as a .git folder does; Git uses such files in worktrees
    // and submodules.
    touch("Marked/.git");
    ::chmod((root / "Shared").c_str(), 0777);
    ::chmod((root / "Sticky").c_str(), 01755);
    ::chmod((root / "Plain").c_str(), 0755);
    fs::create_directory_symlink(root / "Real", root / "LinkToReal");
    touch("file.txt");
    EXPECT_EQ(walk(), (Folders { "Docs", "Dropbox Archive", "Plain", "Real", "Sync Notes", "Docs/Library" }));
}

TEST_F(FolderWalkTest, GroupWritableFolderIsShared)
{
    // Write permission for the group alone is enough to leave a folder out.
    make({ "Group", "Own" });
    ::chmod((root / "Group").c_str(), 0775);
    EXPECT_EQ(walk(), (Folders { "Own" }));
}

TEST_F(FolderWalkTest, DepthOfTheScope)
{
    make({ "A/B/C/D" });
    EXPECT_EQ(walk(FolderIconScope::homeFolders), (Folders { "A", "A/B", "A/B/C" }));
    EXPECT_EQ(walk(FolderIconScope::wholeHome), (Folders { "A", "A/B", "A/B/C", "A/B/C/D" }));
}

TEST_F(FolderWalkTest, Limit)
{
    make({ "a", "b" });
    // Exactly as many folders as the limit allows is not yet reaching it. The third folder sets
    // the flag, and the first two are still returned.
    auto const exact = FolderWalk::folders(root.string(), FolderIconScope::wholeHome, 2, [] { return false; });
    EXPECT_EQ(exact, (FolderWalk::Result { { (root / "a").string(), (root / "b").string() }, false }));
    make({ "c" });
    auto const over = FolderWalk::folders(root.string(), FolderIconScope::wholeHome, 2, [] { return false; });
    EXPECT_EQ(over, (FolderWalk::Result { { (root / "a").string(), (root / "b").string() }, true }));
}

TEST_F(FolderWalkTest, NeverFails)
{
    make({ "a/inner", "b", "Locked/inside" });
    auto const missing = FolderWalk::folders((root / "missing").string(), FolderIconScope::wholeHome, 10, [] { return false; });
    EXPECT_EQ(missing, FolderWalk::Result {});

    auto const cancelled = FolderWalk::folders(root.string(), FolderIconScope::wholeHome, 10, [] { return true; });
    EXPECT_EQ(cancelled, FolderWalk::Result {});

    // The first question is answered no and the second yes, so the walk stops after one folder,
    // Locked, whose capital sorts first. The limit of 1 is used up and a and b are still waiting,
    // but the flag stays false because the walk was cancelled.
    int asked = 0;
    auto const stopped = FolderWalk::folders(root.string(), FolderIconScope::wholeHome, 1, [&] { return ++asked > 1; });
    EXPECT_EQ(relative(stopped.folders), (Folders { "Locked" }));
    EXPECT_FALSE(stopped.reachedLimit);

    // An unreadable folder is left out with its contents, as is a root that
    // cannot be listed.
    auto const fileSystem = FolderWalk::FileSystem::live();
    auto unreadable = fileSystem;
    unreadable.listFolder = [&](std::string const& path) -> std::optional<std::vector<platform::FolderEntry>> {
        if (path == (root / "Locked").string())
            return std::nullopt;
        return fileSystem.listFolder(path);
    };
    EXPECT_EQ(walk(FolderIconScope::wholeHome, 10, unreadable), (Folders { "a", "b", "a/inner" }));
    auto rootUnlisted = fileSystem;
    rootUnlisted.listFolder = [](std::string const&) { return std::nullopt; };
    EXPECT_EQ(walk(FolderIconScope::wholeHome, 10, rootUnlisted), Folders {});

    // Root can read a folder of mode 0, so the check would fail there. The mode is put back
    // afterwards because the contents could otherwise not be listed or removed.
    if (::geteuid() != 0) {
        ::chmod((root / "Locked").c_str(), 0);
        EXPECT_EQ(walk(), (Folders { "a", "b", "a/inner" }));
        ::chmod((root / "Locked").c_str(), 0755);
    }
}

TEST_F(FolderWalkTest, OtherVolumesAndCloudItems)
{
    make({ "Mounted/inside", "Synced", "Unknown", "Kept" });
    auto const fileSystem = FolderWalk::FileSystem::live();
    auto seam = fileSystem;
    // A device number other than that of the root stands for a mounted volume; everything else
    // about the folder stays real.
    seam.itemFacts = [&](std::string const& path) {
        auto facts = fileSystem.itemFacts(path);
        if (facts && path == (root / "Mounted").string())
            facts->device += 1;
        return facts;
    };
    seam.listFolder = [&](std::string const& path) {
        auto entries = fileSystem.listFolder(path);
        if (entries)
            for (auto& entry : *entries) {
                // A cloud item is left out, and so is an entry whose kinds are unknown: in doubt
                // the folder is not touched.
                if (entry.name == "Synced")
                    entry.kinds->isUbiquitousItem = true;
                if (entry.name == "Unknown")
                    entry.kinds.reset();
            }
        return entries;
    };
    EXPECT_EQ(walk(FolderIconScope::wholeHome, 10, seam), (Folders { "Kept" }));
}

TEST(FolderIconScope, Cases)
{
    EXPECT_EQ(title(FolderIconScope::homeFolders), "Home and the folders in it");
    EXPECT_EQ(title(FolderIconScope::wholeHome), "Everything in my Home");
    EXPECT_EQ(depthLimit(FolderIconScope::homeFolders), 3);
    EXPECT_EQ(depthLimit(FolderIconScope::wholeHome), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<FolderIconScope>("wholeHome"), FolderIconScope::wholeHome);
    // An unknown word gives no value here but throws when read from JSON, unlike an unknown
    // emblem.
    EXPECT_EQ(platform::fromRawValue<FolderIconScope>("everything"), std::nullopt);
    EXPECT_EQ(platform::encodeJson(FolderIconScope::homeFolders), "\"homeFolders\"");
    EXPECT_EQ(platform::decodeJson<FolderIconScope>("\"wholeHome\""), FolderIconScope::wholeHome);
    EXPECT_THROW(platform::decodeJson<FolderIconScope>("\"everything\""), platform::DecodingError);
    EXPECT_EQ(platform::allCases<FolderIconScope>(), (std::array<FolderIconScope, 2> { FolderIconScope::homeFolders, FolderIconScope::wholeHome }));
}

TEST_F(FolderWalkTest, FolderSwappedForALinkAfterItsTestIsNotListed)
{
    make({ "Elsewhere/secret", "Kept" });
    // Elsewhere is made shared so that the walk leaves it out by itself. Its contents could then
    // appear only by way of the link.
    fs::create_directory_symlink(root / "Elsewhere", root / "Swapped");
    ::chmod((root / "Elsewhere").c_str(), 0777);
    // The tests saw a plain folder; by the listing it is a link.
    auto const fileSystem = FolderWalk::FileSystem::live();
    auto seam = fileSystem;
    // The device stays real and the mode is 0755, so the link passes the volume and sharing tests
    // and only the listing can still stop it.
    seam.itemFacts = [&](std::string const& path) {
        auto facts = fileSystem.itemFacts(path);
        if (facts && path == (root / "Swapped").string())
            *facts = { true, facts->device, 0755 };
        return facts;
    };
    seam.listFolder = [&](std::string const& path) {
        auto entries = fileSystem.listFolder(path);
        if (entries)
            for (auto& entry : *entries)
                if (entry.name == "Swapped")
                    entry.kinds = platform::EntryKinds { true, false, false, false };
        return entries;
    };
    EXPECT_EQ(walk(FolderIconScope::wholeHome, 10, seam), (Folders { "Kept" }));
}
