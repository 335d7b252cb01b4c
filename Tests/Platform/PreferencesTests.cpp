/*
 * Checks how Preferences holds changes in memory and brings them to a property list file per
 * domain. A set value or a removal is visible to reads at once, but reaches the file only through
 * synchronize, which merges it with what the file holds by then. The tests therefore compare two
 * views: copyValue and its relatives for the merged state, and readDomainFile for the bytes on
 * disk. When synchronize fails, the change has to stay readable and the existing file untouched.
 * Each test works in its own temporary folder.
 */
#include "Platform/Preferences.hpp"

#include "Platform/Files.hpp"
#include "TestSupport/RepeatedText.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;
using platform::Preferences;
using platform::PropertyList;

namespace {

constexpr std::string_view dock = "com.example.dock";

}

TEST(Preferences, WritesWaitInTheProcessUntilSynchronised)
{
    test::TemporaryFolder folder;
    Preferences preferences(folder.path());
    // A second object over the same folder sees what was set through the first, so waiting writes
    // are not private to one object.
    Preferences other(folder.path());
    preferences.setValue("autohide", true, dock);
    preferences.setValue("tilesize", 36, dock);
    // The process sees its own writes at once; the file does not yet.
    EXPECT_EQ(other.copyValue("autohide", dock), PropertyList(true));
    // A file that does not exist yet reads as an empty dictionary.
    EXPECT_TRUE(Preferences::readDomainFile(preferences.file(dock)).empty());
    ASSERT_TRUE(preferences.synchronize(dock));
    auto const onDisk = Preferences::readDomainFile(preferences.file(dock));
    EXPECT_EQ(onDisk, (PropertyList::Dictionary { { "autohide", true }, { "tilesize", 36 } }));
    // Looks at the stored kind itself: 36 has to reach the file as an integer, not as a real.
    EXPECT_EQ(PropertyList::readFile(preferences.file(dock))->find("tilesize")->kind(), PropertyList::Kind::integer);

    // Setting nullopt removes the key. The file still holds 36 at this point, so the waiting
    // removal has to hide it.
    preferences.setValue("tilesize", std::nullopt, dock);
    EXPECT_EQ(preferences.copyValue("tilesize", dock), std::nullopt);
    ASSERT_TRUE(preferences.synchronize(dock));
    EXPECT_EQ(preferences.copyMultiple(dock), (PropertyList::Dictionary { { "autohide", true } }));
}

TEST(Preferences, WritesOfOthersAreSeenAtOnceAndMergedWithOwn)
{
    test::TemporaryFolder folder;
    Preferences preferences(folder.path());
    // This read happens before the file exists. The later reads must still notice the new file, so
    // an answer remembered from here would fail them.
    EXPECT_EQ(preferences.copyValue("orientation", dock), std::nullopt);
    preferences.setValue("autohide", true, dock);
    // Another process writes the file while this one holds a waiting write.
    PropertyList(PropertyList::Dictionary { { "orientation", "left" }, { "autohide", false } }).writeFile(preferences.file(dock));
    EXPECT_EQ(preferences.copyValue("orientation", dock), PropertyList("left"));
    // The file now says false, but the own waiting write of true wins over it.
    EXPECT_EQ(preferences.copyValue("autohide", dock), PropertyList(true));
    ASSERT_TRUE(preferences.synchronize(dock));
    // The merge goes key by key: "orientation" comes from the other writer, "autohide" from this
    // one. Writing back only the own values would lose "left".
    EXPECT_EQ(preferences.copyMultiple(dock), (PropertyList::Dictionary { { "orientation", "left" }, { "autohide", true } }));
    EXPECT_EQ(Preferences::readDomainFile(preferences.file(dock)), preferences.copyMultiple(dock));
    // A removal waits like a write.
    preferences.setValue("orientation", std::nullopt, dock);
    EXPECT_EQ(preferences.copyKeyList(dock), std::vector<std::string> { "autohide" });
    // Without a synchronize the file still has both entries, although the key list above already
    // shows one.
    EXPECT_EQ(Preferences::readDomainFile(preferences.file(dock)).size(), 2u);
}

TEST(Preferences, KeyListsOfMissingEmptyAndDamagedDomains)
{
    test::TemporaryFolder folder;
    Preferences preferences(folder.path());
    struct Case {
        char const* name;
        // With nullopt no file is written at all, which is the missing domain.
        std::optional<std::string> bytes;
        std::vector<std::string> keys;
    };
    Case const cases[] = {
        { "missing", std::nullopt, {} },
        { "damaged", "garbage", {} },
        { "not a dictionary", PropertyList(PropertyList::Array { "a" }).serialized(), {} },
        { "xml", PropertyList(PropertyList::Dictionary { { "b", 1 }, { "a", 2 } }).serialized(PropertyList::Format::xml), { "a", "b" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const domain = std::string("com.example.") + c.name;
        if (c.bytes)
            platform::writeAtomically(preferences.file(domain), *c.bytes);
        // Damaged bytes and a list whose top is an array give no keys rather than an error. The
        // XML case names "b" first, yet its keys are expected as "a", "b".
        EXPECT_EQ(preferences.copyKeyList(domain), c.keys);
    }
}

TEST(Preferences, AWriteThatCannotReachTheFileFailsSayingWhyAndKeepsWaiting)
{
    test::TemporaryFolder folder;
    platform::writeAtomically(folder.path() / "blocker", "a file where the folder should be");
    // A directory stands where the domain's file belongs, so reading it fails. Its inner folder
    // lets the end of the test show that nothing was removed or replaced.
    std::filesystem::create_directories(folder.path() / "blocked" / "com.example.dock.plist" / "inside");
    struct Case {
        char const* folder;
        std::string reason;
    };
    Case const cases[] = {
        { "blocker", "Cannot create folder " + (folder.path() / "blocker").string() + ": Not a directory" },
        // A file that cannot be read is never written over.
        { "blocked", "Cannot read " + (folder.path() / "blocked" / "com.example.dock.plist").string() + ": Is a directory" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.folder);
        Preferences preferences(folder.path() / c.folder);
        preferences.setValue("a", 1, dock);
        std::string reason;
        EXPECT_FALSE(preferences.synchronize(dock, &reason));
        EXPECT_EQ(reason, c.reason);
        // The failed synchronize must not drop the write: the value is still there to read, and
        // the throwing variant below meets the same obstacle again.
        EXPECT_EQ(preferences.copyValue("a", dock), PropertyList(1));
        EXPECT_THROW(preferences.synchronizeOrThrow(dock), std::system_error);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "blocked" / "com.example.dock.plist" / "inside"));
}

TEST(Preferences, AWriteKeepsEveryOtherValueExactlyOrIsRefused)
{
    test::TemporaryFolder folder;
    Preferences preferences(folder.path());
    // Values that a careless rewrite would change: a date a millionth of a second before the
    // reference, integers at both ends of the 64-bit ranges, a NaN and an archive reference. One
    // unrelated write must bring them through unchanged.
    PropertyList::Dictionary const kept {
        { "distant past", platform::Date::distantPast() },
        { "fraction", platform::Date { -1e-6 } },
        { "largest", std::numeric_limits<std::uint64_t>::max() },
        { "smallest", std::numeric_limits<std::int64_t>::min() },
        { "not a number", std::numeric_limits<double>::quiet_NaN() },
        { "reference", PropertyList::UID { 4 } },
    };
    PropertyList(kept).writeFile(preferences.file(dock));
    preferences.setValue("autohide", true, dock);
    ASSERT_TRUE(preferences.synchronize(dock));
    auto const written = *PropertyList::readFile(preferences.file(dock));
    auto expected = kept;
    // NaN is unequal to itself, so a comparison of whole dictionaries could not succeed with it.
    // It is checked by isnan and taken out of both sides first.
    expected.erase("not a number");
    expected.emplace("autohide", true);
    auto readBack = *written.dictionary();
    EXPECT_TRUE(std::isnan(*readBack.at("not a number").number()));
    readBack.erase("not a number");
    EXPECT_EQ(readBack, expected);
    // 2^64 - 1 does not fit a signed 64-bit integer, so the signed accessor gives nothing instead
    // of a wrapped -1.
    EXPECT_EQ(readBack.at("largest").integer(), std::nullopt);
    EXPECT_EQ(readBack.at("fraction").date(), platform::Date { -1e-6 });

    // Nesting beyond what is kept: the file stays as it is, the write waits.
    auto const levels = platform::maximumPropertyListNesting;
    // The outer dictionary counts as a level too, so the file nests one level beyond the limit.
    auto const bytes = "<plist><dict><key>deep</key>" + test::repeated("<array>", levels) + test::repeated("</array>", levels) + "</dict></plist>";
    platform::writeAtomically(preferences.file(dock), bytes);
    preferences.setValue("orientation", "left", dock);
    std::string refusal;
    EXPECT_FALSE(preferences.synchronize(dock, &refusal));
    EXPECT_EQ(refusal, "The property list nests too deeply.");
    // Comparing the raw bytes shows that the file was not even rewritten in another form.
    EXPECT_EQ(platform::readFile(preferences.file(dock)), bytes);
    EXPECT_EQ(preferences.copyValue("orientation", dock), PropertyList("left"));
}
