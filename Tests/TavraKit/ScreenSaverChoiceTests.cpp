/*
 * Checks whether the system's wallpaper store names a given screen saver. ScreenSaverChoice
 * searches the property list for the name at any depth, and ScreenSaverStore wraps the same search
 * in a cache keyed by the file's date and size. Answers have three states: true, false, and none
 * when the store cannot be read, so callers can tell "not chosen" from "unknown". The cache is
 * tested first with a file in memory, whose stamp and contents change independently, and then on
 * disk.
 */
#include "TavraKit/ScreenSaverChoice.hpp"
#include "TavraKit/ScreenSaverStore.hpp"

#include "Platform/Files.hpp"
#include "Platform/PropertyList.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::PropertyList;
using Stamp = ScreenSaverStore::Stamp;

namespace {

constexpr std::string_view saver = "Tavras.saver";

std::string binary(PropertyList const& value)
{
    return value.serialized(PropertyList::Format::binary);
}

// A store as the system keeps it: desktops and an idle choice whose
// configuration is a nested property list in a data value.
PropertyList storeWithConfiguration(PropertyList::Data configuration)
{
    return PropertyList::Dictionary {
        { "AllSpacesAndDisplays",
            PropertyList::Dictionary {
                { "Desktop", PropertyList::Dictionary { { "Content", PropertyList::Dictionary { { "Choices", PropertyList::Array { PropertyList::Dictionary { { "Provider", "com.apple.wallpaper.choice.image" } } } } } } } },
                { "Idle", PropertyList::Dictionary { { "Content", PropertyList::Dictionary { { "Choices", PropertyList::Array { PropertyList::Dictionary { { "Configuration", std::move(configuration) }, { "Provider", "com.apple.wallpaper.choice.screen-saver" } } } } } } } },
            } },
        { "Version", 1 },
    };
}

// The URL ends up inside a serialized list, which storeWithConfiguration places in a data value of
// the outer list. Reaching it as a string takes two rounds of parsing.
PropertyList::Data nestedURL(std::string const& url)
{
    return { binary(PropertyList::Dictionary { { "module", PropertyList::Dictionary { { "relative", url } } } }) };
}

}

TEST(ScreenSaverChoice, MentionsAtAnyDepth)
{
    struct Case {
        char const* name;
        std::string plist;
        std::optional<bool> expected;
    };
    // Non-ASCII text makes the nested list keep the URL as UTF-16, so only
    // parsing the data finds the name.
    auto const nested = nestedURL("file:///Users/Zo\u00eb/Library/Screen%20Savers/Tavras.saver/");
    ASSERT_EQ(nested.bytes.find(saver), std::string::npos);
    // 0xFF and 0xFE never occur in UTF-8, and the closing 0xC3 starts a sequence that does not
    // end. A strict conversion would reject the whole value, so the name is found only if bad
    // bytes are tolerated.
    std::string const invalidUTF8 = std::string("prefix \xff\xfe ") + "/Users/me/Library/Screen Savers/Tavras.saver" + "\xc3";
    // Only values count: a dictionary key with the name is no mention, and case must match. A
    // readable dictionary without the name gives false, while a list or text at the top gives no
    // answer, even if it contains the name.
    for (auto const& c : std::vector<Case> {
             { "a nested property list in data", binary(storeWithConfiguration(nested)), true },
             { "another saver", binary(storeWithConfiguration(nestedURL("file:///System/Library/Screen%20Savers/Flurry.saver/"))), false },
             { "data that is no property list, read as text", binary(storeWithConfiguration({ invalidUTF8 })), true },
             { "data that is text without the name", binary(storeWithConfiguration({ "\xff\x01 other" })), false },
             { "XML", storeWithConfiguration(nestedURL("/x/Tavras.saver")).serialized(PropertyList::Format::xml), true },
             { "text in a list", binary(PropertyList::Dictionary { { "a", PropertyList::Array { 1, "x", "old Tavras.saver copy" } } }), true },
             { "a key alone", binary(PropertyList::Dictionary { { "Tavras.saver", PropertyList::Dictionary { { "b", "c" } } } }), false },
             { "case matters", binary(PropertyList::Dictionary { { "a", "tavras.saver" } }), false },
             { "an empty dictionary", binary(PropertyList::Dictionary {}), false },
             { "numbers, dates and booleans mention nothing", binary(PropertyList::Dictionary { { "a", 12 }, { "b", true }, { "c", platform::Date { 3 } } }), false },
             { "a list at the top", binary(PropertyList::Array { "Tavras.saver" }), std::nullopt },
             { "text at the top", binary(PropertyList("Tavras.saver")), std::nullopt },
             { "no property list", "Tavras.saver", std::nullopt },
             { "nothing", "", std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenSaverChoice::isChosenInPlist(saver, c.plist), c.expected);
        // The store's reading must agree with the direct search on every case, including those
        // without an answer.
        auto reading = ScreenSaverStoreReading::of(saver, c.plist);
        auto chosen = reading ? std::optional<bool>(reading->isChosen) : std::nullopt;
        EXPECT_EQ(chosen, c.expected);
    }
    // Numbers are not searched as text.
    EXPECT_EQ(ScreenSaverChoice::isChosenInPlist("12", binary(PropertyList::Dictionary { { "a", 12 } })), false);
}

TEST(ScreenSaverChoice, ReadsTheFileWithoutChangingIt)
{
    test::TemporaryFolder folder;
    auto index = folder.path() / "Index.plist";
    // A missing file gives no answer, not false, and so does a folder at that path further down.
    EXPECT_EQ(ScreenSaverChoice::isChosen(saver, index), std::nullopt) << "missing";
    auto bytes = binary(storeWithConfiguration(nestedURL("/Users/me/Library/Screen Savers/Tavras.saver")));
    platform::writeAtomically(index, bytes);
    EXPECT_EQ(ScreenSaverChoice::isChosen(saver, index), true);
    EXPECT_EQ(ScreenSaverChoice::isChosen("Other.saver", index), false);
    // Comparing the bytes afterwards shows that looking into the store did not rewrite it.
    EXPECT_EQ(platform::readFile(index), bytes);
    EXPECT_EQ(ScreenSaverChoice::isChosen(saver, folder.path()), std::nullopt) << "a folder";

    EXPECT_EQ(ScreenSaverChoice::indexURL(), platform::homeFolder() / "Library/Application Support/com.apple.wallpaper/Store/Index.plist");
}

namespace {

// A store file in memory whose stamp and contents the test changes.
struct FakeFile {
    // The size of 10 is not the real length of bytes. The two are set separately, so a test can
    // change one without the other.
    std::optional<Stamp> stamp = Stamp { { 100 }, 10 };
    std::optional<std::string> bytes = binary(PropertyList::Dictionary { { "a", "Tavras.saver" } });
    // Counts calls to the loader, which shows whether the cache avoided reading and not just
    // parsing.
    int loads = 0;

    // Both functions capture this, so the FakeFile must outlive the store and must not be moved
    // while the store is in use.
    ScreenSaverStore store()
    {
        return ScreenSaverStore(
            std::string(saver), "/nowhere/Index.plist",
            [this](auto const& url) {
                EXPECT_EQ(url, "/nowhere/Index.plist");
                return stamp;
            },
            [this](auto const&) {
                ++loads;
                return bytes;
            });
    }
};

}

TEST(ScreenSaverStore, ParsesOnlyWhenTheStampChanges)
{
    FakeFile file;
    auto store = file.store();
    // Building the store reads nothing; the first call to reading() does.
    EXPECT_EQ(store.parses(), 0);
    EXPECT_EQ(store.reading(), ScreenSaverStoreReading { true });
    EXPECT_EQ(store.reading(), ScreenSaverStoreReading { true });
    // The second call found the same stamp and was answered from the cache, without loading again.
    EXPECT_EQ(store.parses(), 1);
    EXPECT_EQ(file.loads, 1);

    // A changed size alone is a new version.
    file.stamp->size = 11;
    // The name is gone from the contents, so an outdated cached answer would show up as true.
    file.bytes = binary(PropertyList::Dictionary { { "a", "Other.saver" } });
    EXPECT_EQ(store.reading(), ScreenSaverStoreReading { false });
    EXPECT_EQ(store.parses(), 2);
    // So is a changed date alone.
    file.stamp->modified = { 100.5 };
    file.bytes = "broken";
    // "broken" is no property list, so there is no reading, but the attempt still counts as a
    // parse.
    EXPECT_EQ(store.reading(), std::nullopt);
    EXPECT_EQ(store.parses(), 3);
    // A failed read is cached too.
    EXPECT_EQ(store.reading(), std::nullopt);
    // Remembering the failure keeps a damaged store from being loaded again on each call. Three
    // stamps so far mean three loads.
    EXPECT_EQ(store.parses(), 3);
    EXPECT_EQ(file.loads, 3);
}

TEST(ScreenSaverStore, NoStampForgetsTheCache)
{
    FakeFile file;
    auto store = file.store();
    EXPECT_EQ(store.reading(), ScreenSaverStoreReading { true });
    // Saved so that exactly the same stamp can be put back later.
    auto const kept = file.stamp;
    file.stamp.reset();
    EXPECT_EQ(store.reading(), std::nullopt);
    EXPECT_EQ(store.parses(), 1) << "nothing is loaded without a stamp";
    file.stamp = kept;
    EXPECT_EQ(store.reading(), ScreenSaverStoreReading { true });
    // The stamp equals the first one, yet the file is parsed again. Losing the stamp cleared the
    // cache, so a file that vanished and came back is not answered from old contents.
    EXPECT_EQ(store.parses(), 2);

    // A stamp without contents gives no reading but counts as a parse.
    file.stamp->size = 99;
    file.bytes.reset();
    EXPECT_EQ(store.reading(), std::nullopt);
    // The loader returned nothing, which differs from a missing stamp: there the loader is not
    // called and the count stays the same.
    EXPECT_EQ(store.parses(), 3);
}

TEST(ScreenSaverStore, OnARealFile)
{
    test::TemporaryFolder folder;
    auto index = folder.path() / "Index.plist";
    EXPECT_EQ(ScreenSaverStore::fileStamp(index), std::nullopt);
    ScreenSaverStore store(std::string(saver), index);
    EXPECT_EQ(store.reading(), std::nullopt);
    // Without a file there is no stamp, so the count stays at 0.
    EXPECT_EQ(store.parses(), 0);

    auto first = binary(PropertyList::Dictionary { { "a", "x" } });
    platform::writeAtomically(index, first);
    auto stamp = ScreenSaverStore::fileStamp(index);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->size, static_cast<std::int64_t>(first.size()));
    auto now = platform::Date::fromUnixTime(static_cast<double>(std::time(nullptr)));
    // The file was written just before, so its date must be close to the clock. The minute of
    // tolerance leaves room for rounding and slow machines, but a wrong epoch would miss it by
    // far.
    EXPECT_NEAR(stamp->modified.secondsSinceReferenceDate, now.secondsSinceReferenceDate, 60);

    EXPECT_EQ(store.reading(), ScreenSaverStoreReading { false });
    // The second list is longer than the first. The size alone changes the stamp, so the test does
    // not depend on the two writes getting different dates.
    platform::writeAtomically(index, binary(PropertyList::Dictionary { { "a", "x" }, { "b", "/Library/Screen Savers/Tavras.saver" } }));
    EXPECT_EQ(store.reading(), ScreenSaverStoreReading { true });
    EXPECT_EQ(store.parses(), 2);
}
