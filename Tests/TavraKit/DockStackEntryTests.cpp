/*
 * Checks a folder stack from disk to tile: a real temporary folder is listed into entries, entries
 * are put in order by each sort, and the first few items are chosen as the tile's faces. The
 * listing tests need real files because kinds, dates and permissions come from the file system.
 * The sorting tests build entries in memory with small numbers as dates, since only their order
 * counts.
 */
#include "TavraKit/DockStackEntry.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>

using namespace tavras;
using Sort = DockStackOptions::Sort;
using platform::Date;
namespace fs = std::filesystem;

namespace {

// Changes a link's own time and not that of its target, which the listing test needs because its
// link points to a file with a different time. Fractions of a second are cut off, and the access
// time is set as well.
void setModified(fs::path const& path, double unixSeconds)
{
    timespec const times[2] = { { static_cast<time_t>(unixSeconds), 0 }, { static_cast<time_t>(unixSeconds), 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

DockStackEntry entry(std::string name, std::optional<double> added = std::nullopt, std::optional<double> modified = std::nullopt,
    std::optional<double> created = std::nullopt, std::string kind = "")
{
    auto const date = [](std::optional<double> s) { return s ? std::optional(Date { *s }) : std::nullopt; };
    // "../x/name" puts the entry in another folder than /stack.
    auto url = name.starts_with("../") ? fs::path("/") / name.substr(3) : fs::path("/stack") / name;
    // For "../one/a" the first three characters are cut and the url becomes /one/a; a plain "a"
    // becomes /stack/a.
    return { url, date(added), date(modified), date(created), std::move(kind) };
}

// Entries outside /stack get their folder as a prefix, so that entries with the same name can be
// told apart in the expected order.
std::vector<std::string> names(std::vector<DockStackEntry> const& entries)
{
    std::vector<std::string> result;
    for (auto const& e : entries)
        result.push_back(e.url.parent_path().filename().string() == "stack" ? e.name() : e.url.parent_path().filename().string() + "/" + e.name());
    return result;
}

}

TEST(DockStackEntry, ListsTheFoldersImmediateEntries)
{
    test::TemporaryFolder folder;
    auto const& root = folder.path();
    std::ofstream(root / "notes.txt") << "x";
    std::ofstream(root / "photo.png") << "x";
    std::ofstream(root / "mystery") << "x";
    std::ofstream(root / ".hidden") << "x";
    // The folder inside Sub and the file next to it must not appear, because only the top level is
    // listed. Tool.app is a folder on disk too, but is listed as an application.
    fs::create_directories(root / "Sub" / "inner");
    std::ofstream(root / "Sub" / "inner.txt") << "x";
    fs::create_directories(root / "Tool.app" / "Contents");
    fs::create_symlink(root / "notes.txt", root / "link");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    setModified(root / "notes.txt", 1'700'000'000);
    // Has to come after Sub is filled, because creating something in a folder updates the folder's
    // modification time.
    setModified(root / "Sub", 1'600'000'000.0);
    setModified(root / "link", 1'650'000'000);

    auto listed = DockStackEntry::listing(root);
    // Plain byte order, to line up with the table below: capitals come before small letters, so
    // Sub and Tool.app are first.
    std::sort(listed.begin(), listed.end(), [](auto const& a, auto const& b) { return a.name() < b.name(); });
    struct Expected {
        char const* name;
        char const* kind;
        std::optional<double> modifiedUnix;
    };
    Expected const expected[] = {
        { "Sub", "folder", 1'600'000'000 },
        { "Tool.app", "Application", std::nullopt },
        { "link", "symbolic link", 1'650'000'000 },
        { "mystery", "", std::nullopt },
        { "notes.txt", "plain text document", 1'700'000'000 },
        { "photo.png", "PNG image", std::nullopt },
        { "pipe", "pipe", std::nullopt },
    };
    // Stops the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(listed.size(), std::size(expected));
    auto const now = Date::fromUnixTime(static_cast<double>(::time(nullptr)));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        auto const& e = listed[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(e.name(), expected[i].name);
        EXPECT_EQ(e.url, root / expected[i].name);
        EXPECT_EQ(e.kind, expected[i].kind);
        ASSERT_TRUE(e.modified);
        if (expected[i].modifiedUnix) {
            EXPECT_EQ(*e.modified, Date::fromUnixTime(*expected[i].modifiedUnix));
        }
        // Linux keeps no date added: it is the birth time where there is one.
        EXPECT_EQ(e.added, e.created);
        // Not every file system records a birth time, so its absence is accepted. Where there is
        // one, two minutes of slack cover a slow run or a coarse clock.
        if (e.created) {
            EXPECT_LE(std::abs(e.created->secondsSince(now)), 120);
        }
    }
}

TEST(DockStackEntry, WhatCannotBeListedIsEmpty)
{
    test::TemporaryFolder folder;
    std::ofstream(folder.path() / "file.txt") << "x";
    fs::create_directory(folder.path() / "empty");
    std::ofstream(folder.path() / "onlyHidden" / ".x");
    fs::create_directory(folder.path() / "hidden");
    std::ofstream(folder.path() / "hidden" / ".DS_Store") << "x";
    // Each of these gives an empty list and no exception: a missing path, a plain file, a folder
    // with nothing or only a dot file in it, an empty path and a relative one that does not exist.
    for (auto const& path : { folder.path() / "missing", folder.path() / "file.txt", folder.path() / "empty", folder.path() / "hidden", fs::path(""), fs::path("relative/none") }) {
        SCOPED_TRACE(path.string());
        EXPECT_TRUE(DockStackEntry::listing(path).empty());
    }
    // Root can read a folder whatever its permission bits say, so the check would prove nothing
    // there.
    if (::geteuid() != 0) {
        fs::create_directory(folder.path() / "locked");
        std::ofstream(folder.path() / "locked" / "a") << "x";
        fs::permissions(folder.path() / "locked", fs::perms::none);
        EXPECT_TRUE(DockStackEntry::listing(folder.path() / "locked").empty());
        // Deleting the file inside needs access to its folder, so the permissions have to be given
        // back before the temporary folder is cleaned up.
        fs::permissions(folder.path() / "locked", fs::perms::owner_all);
    }
}

TEST(DockStackEntry, NameOfAFolderOrPackageEndingInASlash)
{
    // For a path that ends in a slash, the standard filename() is empty, so the name has to come
    // from the last part that is not.
    for (auto const& [url, name] : { std::pair { "/Users/me/Stack/Sub/", "Sub" }, { "/Users/me/Stack/Tool.app/", "Tool.app" }, { "/Users/me/Stack/Sub", "Sub" }, { "Sub//", "Sub" } }) {
        DockStackEntry entry;
        entry.url = url;
        EXPECT_EQ(entry.name(), name) << url;
    }
}

TEST(DockStackEntry, OrderedByASort)
{
    // Not-a-number compares false with everything, which breaks the consistent order a sort relies
    // on. It therefore has to be treated as an absent date.
    auto const nan = std::numeric_limits<double>::quiet_NaN();
    // Built to tie: three entries share the modified date 5, two pairs differ only in case or
    // accent, and the accented name stands before the plain one, so the expected order cannot come
    // from the input order alone.
    std::vector<DockStackEntry> const mixed {
        entry("file10.txt", 30, 5, 30, "plain text document"),
        entry("File2.txt", 10, std::nullopt, 10, "plain text document"),
        entry("beta", std::nullopt, 5, std::nullopt, ""),
        entry("\u00e9clair.png", 20, 7, 20, "PNG image"),
        entry("eclair.png", 20, nan, 20, "PNG image"),
        entry("Alpha", 40, std::nullopt, 40, "folder"),
        entry("alpha", 40, 5, 40, "folder"),
    };
    struct Case {
        char const* name;
        Sort sort;
        std::vector<DockStackEntry> entries;
        std::vector<std::string> expected;
    };
    // By date modified, 7 comes first, the three 5s follow by name, and the two absent dates and
    // the not-a-number one close the list, again by name. Kinds ignore case: "plain text document"
    // sorts before "PNG image", which byte order would reverse. Entries with identical names stay
    // in the order given, so the sort must be stable.
    Case const cases[] = {
        { "by name: numbers by value, case and accents only break ties", Sort::name, mixed,
            { "Alpha", "alpha", "beta", "eclair.png", "\u00e9clair.png", "File2.txt", "file10.txt" } },
        { "date added: newest first, equal dates by name, absent last", Sort::dateAdded, mixed,
            { "Alpha", "alpha", "file10.txt", "eclair.png", "\u00e9clair.png", "File2.txt", "beta" } },
        { "date modified: absent and not-a-number last, in name order", Sort::dateModified, mixed,
            { "\u00e9clair.png", "alpha", "beta", "file10.txt", "Alpha", "eclair.png", "File2.txt" } },
        { "date created", Sort::dateCreated, mixed, { "Alpha", "alpha", "file10.txt", "eclair.png", "\u00e9clair.png", "File2.txt", "beta" } },
        { "kind, then name; the empty kind first", Sort::kind, mixed,
            { "beta", "Alpha", "alpha", "File2.txt", "file10.txt", "eclair.png", "\u00e9clair.png" } },
        { "the same name keeps the given order", Sort::name, { entry("b"), entry("../one/a"), entry("a"), entry("../two/a") }, { "one/a", "a", "two/a", "b" } },
        { "empty", Sort::kind, {}, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names(ordered(c.sort, c.entries, "en_US")), c.expected);
    }
    // The locale is the person's: Swedish sorts "ä" after "z".
    std::vector<DockStackEntry> const nordic { entry("\u00e4pple"), entry("zebra"), entry("apple") };
    EXPECT_EQ(names(ordered(Sort::name, nordic, "en_US")), (std::vector<std::string> { "apple", "\u00e4pple", "zebra" }));
    EXPECT_EQ(names(ordered(Sort::name, nordic, "sv_SE")), (std::vector<std::string> { "apple", "zebra", "\u00e4pple" }));
}

TEST(DockStackEntry, TileFaces)
{
    using Faces = std::vector<std::string>;
    struct Case {
        Faces items;
        Faces faces;
    };
    // At most the first three items are used, and they come out reversed, so the first item is
    // always last. With four items, e4 is dropped and the result is e3, e2, e1.
    Case const cases[] = {
        { {}, {} },
        { { "e1" }, { "e1" } },
        { { "e1", "e2" }, { "e2", "e1" } },
        { { "e1", "e2", "e3", "e4" }, { "e3", "e2", "e1" } },
    };
    for (auto const& c : cases)
        EXPECT_EQ(DockStackOptions::Resolved::tileFaces(c.items), c.faces);
    EXPECT_EQ(DockStackOptions::Resolved::tileFaceCount, 3u);
}
