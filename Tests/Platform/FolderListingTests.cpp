#include "Platform/FolderListing.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace tavras;
using platform::FolderEntry;
namespace fs = std::filesystem;

TEST(FolderListing, TypesAndKindsFromOneDescriptor)
{
    test::TemporaryFolder folder;
    std::ofstream(folder.path() / "a.pdf") << "x";
    std::ofstream(folder.path() / ".a.pdf") << "x";
    fs::create_directory(folder.path() / "Plug.bundle");
    fs::create_directory(folder.path() / ".app");
    fs::create_directory_symlink(folder.path() / "Plug.bundle", folder.path() / "to-bundle");
    auto listed = platform::listFolder(folder.path());
    std::sort(listed.begin(), listed.end(), [](auto const& a, auto const& b) { return a.name < b.name; });
    struct Expected {
        char const* name;
        FolderEntry::Type type;
        char const* kind;
    };
    Expected const expected[] = {
        { "Plug.bundle", FolderEntry::Type::directory, "Bundle" },
        { "a.pdf", FolderEntry::Type::regular, "PDF document" },
        // A link is the link itself, not what it points at.
        { "to-bundle", FolderEntry::Type::symbolicLink, "symbolic link" },
    };
    ASSERT_EQ(listed.size(), std::size(expected));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(listed[i].name, expected[i].name);
        EXPECT_EQ(listed[i].type, expected[i].type);
        EXPECT_EQ(listed[i].kind, expected[i].kind);
        EXPECT_TRUE(listed[i].modified);
    }
}
