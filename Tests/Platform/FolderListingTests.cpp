/*
 * Checks what a folder listing reports about each entry, and that symbolic links are described as
 * themselves and not followed. The tests build small trees in a temporary folder and compare
 * names, kinds and modes. One listing gives raw entries, hidden ones included; the other gives
 * items with a type, a date and a readable kind, without the hidden ones. Listings are sorted
 * before they are compared, since a file system returns entries in no fixed order.
 */
#include "Platform/FolderListing.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

using namespace tavras::platform;
namespace fs = std::filesystem;

TEST(FolderListing, EntriesWithTheirKinds)
{
    tavras::test::TemporaryFolder temporary;
    auto const& root = temporary.path();
    fs::create_directories(root / "Plain");
    fs::create_directories(root / ".hidden");
    fs::create_directories(root / "Tool.APP");
    fs::create_directories(root / "notes.txt.d");
    std::ofstream(root / "file.bundle") << "x";
    fs::create_directory_symlink(root / "Plain", root / "Link");
    auto listed = listFolder(root.string());
    ASSERT_TRUE(listed);
    std::sort(listed->begin(), listed->end(), [](auto const& a, auto const& b) { return a.name < b.name; });
    // Being a package takes both a folder and a known extension in any case: Tool.APP counts,
    // while file.bundle is a plain file and notes.txt.d has an unknown extension.
    std::vector<FolderEntry> const expected {
        { ".hidden", EntryKinds { true, false, false, false } },
        { "Link", EntryKinds { false, true, false, false } },
        { "Plain", EntryKinds { true, false, false, false } },
        { "Tool.APP", EntryKinds { true, false, true, false } },
        { "file.bundle", EntryKinds { false, false, false, false } },
        { "notes.txt.d", EntryKinds { true, false, false, false } },
    };
    EXPECT_EQ(*listed, expected);

    // A link to a folder is not listed through, nor is a missing folder.
    EXPECT_EQ(listFolder((root / "Link").string()), std::nullopt);
    EXPECT_EQ(listFolder((root / "missing").string()), std::nullopt);
    EXPECT_EQ(listFolder((root / "file.bundle").string()), std::nullopt);
    // An empty folder gives an empty list, which callers can tell from the nullopt of something
    // that cannot be listed.
    EXPECT_EQ(listFolder((root / "Plain").string()), std::vector<FolderEntry> {});
}

TEST(FolderListing, ItemFactsDoNotFollowLinks)
{
    tavras::test::TemporaryFolder temporary;
    auto const& root = temporary.path();
    fs::create_directories(root / "Shared");
    ::chmod((root / "Shared").c_str(), 01777);
    fs::create_directory_symlink(root / "Shared", root / "Link");
    auto const shared = itemFacts((root / "Shared").string());
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->isDirectory);
    // The leading 1 is the sticky bit, so the mode has to carry more than the nine permission
    // bits.
    EXPECT_EQ(shared->mode, 01777u);
    auto const link = itemFacts((root / "Link").string());
    ASSERT_TRUE(link);
    // The link points at a folder, so following it would give true here.
    EXPECT_FALSE(link->isDirectory);
    EXPECT_EQ(link->device, shared->device);
    EXPECT_EQ(itemFacts((root / "missing").string()), std::nullopt);
}

TEST(FolderListing, PackageExtensions)
{
    struct Case {
        char const* name;
        bool package;
    };
    // Only the name is looked at, so no files are needed. The extension must match as a whole,
    // which rules out apps, and something must stand before its dot: .app is a hidden name without
    // an extension. A trailing dot leaves the extension empty.
    for (auto const& c : { Case { "Mail.app", true }, Case { "X.Framework", true }, Case { "a.plugin", true }, Case { "b.bundle", true },
             Case { "app", false }, Case { ".app", false }, Case { "Photos.", false }, Case { "My.apps", false },
             Case { "notes.txt", false } }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasPackageExtension(c.name), c.package);
    }
}

TEST(FolderListing, ItemsWithTypesDatesAndKinds)
{
    tavras::test::TemporaryFolder folder;
    std::ofstream(folder.path() / "a.pdf") << "x";
    std::ofstream(folder.path() / ".a.pdf") << "x";
    fs::create_directory(folder.path() / "Plug.bundle");
    fs::create_directory(folder.path() / ".app");
    fs::create_directory_symlink(folder.path() / "Plug.bundle", folder.path() / "to-bundle");
    // The two names that begin with a dot were created but are missing from the expected items,
    // because this listing leaves hidden entries out.
    auto listed = listFolderItems(folder.path());
    std::sort(listed.begin(), listed.end(), [](auto const& a, auto const& b) { return a.name < b.name; });
    struct Expected {
        char const* name;
        FolderItem::Type type;
        char const* kind;
    };
    Expected const expected[] = {
        { "Plug.bundle", FolderItem::Type::directory, "Bundle" },
        { "a.pdf", FolderItem::Type::regular, "PDF document" },
        // A link is the link itself, not what it points at.
        { "to-bundle", FolderItem::Type::symbolicLink, "symbolic link" },
    };
    // Stops the test on a mismatch, since the loop below uses one index for both lists and would
    // run past the end of the expected ones.
    ASSERT_EQ(listed.size(), std::size(expected));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(listed[i].name, expected[i].name);
        EXPECT_EQ(listed[i].type, expected[i].type);
        EXPECT_EQ(listed[i].kind, expected[i].kind);
        // Only the presence of a date is checked, as its value depends on when the test runs.
        EXPECT_TRUE(listed[i].modified);
    }
}
