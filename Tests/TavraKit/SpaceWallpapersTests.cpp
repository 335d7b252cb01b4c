/*
 * Checks how the wallpaper store and the Spaces configuration together tell which Spaces show a
 * picture from the app's own folder. The configuration gives the Spaces of a display, including
 * those left on displays no longer connected, and the store gives each Space's picture, found by
 * the URL inside a nested blob. The helpers build both structures in memory, and one test also
 * sends them through files. Much of the checking is about telling "another picture" from "cannot
 * tell", which is why answers are often optional.
 */
#include "TavraKit/SpaceWallpapers.hpp"

#include "TavraKit/ScreenSaverChoice.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tavras;
using platform::PropertyList;
using Dictionary = PropertyList::Dictionary;
using Array = PropertyList::Array;

namespace {

// The space in the path matters: file URLs normally carry it as %20, so the reader has to decode a
// URL before comparing it with this folder.
std::string const folder = "/Users/a b/Library/Support/Wallpaper";

// The configuration is itself a serialized property list, stored as data inside the outer one, so
// reading a picture takes a second parse. Binary and XML must both work.
PropertyList blob(std::string const& url, PropertyList::Format format = PropertyList::Format::binary)
{
    PropertyList const configuration { Dictionary { { "url", Dictionary { { "relative", url } } }, { "type", "imageFile" } } };
    return PropertyList::Data { configuration.serialized(format) };
}

// A desktop entry as the store nests it: choices holding a configuration blob.
PropertyList desktop(PropertyList configuration)
{
    // Follows the path Desktop, Content, Choices, first choice, Configuration, five containers
    // deep.
    return Dictionary { { "Desktop", Dictionary { { "Content", Dictionary { { "Choices", Array { Dictionary { { "Configuration", configuration } } } } } } } } };
}

PropertyList ourPicture(PropertyList::Format format = PropertyList::Format::binary)
{
    return desktop(blob("file:///Users/a%20b/Library/Support/Wallpaper/tavras-1-2x2.jpg", format));
}

PropertyList theirPicture()
{
    // Lies under the same home but outside the folder, so matching the home alone would give a
    // wrong yes.
    return desktop(blob("file:///Users/a%20b/Pictures/Lake.jpg"));
}

PropertyList space(char const* uuid, std::optional<PropertyList> type = std::nullopt)
{
    Dictionary entry { { "uuid", uuid } };
    // Without a type the key is left out altogether, which differs from a type of 0.
    if (type)
        entry["type"] = *type;
    return entry;
}

PropertyList monitor(char const* id, Array spaces)
{
    return Dictionary { { "Display Identifier", id }, { "Spaces", std::move(spaces) } };
}

Dictionary config(Array monitors)
{
    // An empty list of monitors is still a well-formed configuration, unlike a missing one.
    return { { "Management Data", Dictionary { { "Monitors", std::move(monitors) } } } };
}

// "Main" and "Gone" are deliberately not in here: the first stands for the main display, the
// second for one no longer attached.
std::set<std::string, std::less<>> const connected { "D1", "D2" };

}

TEST(SpaceWallpapers, SpacesOfADisplay)
{
    // m1 and g1 appear twice and must come out once. The third Space of D1 has a type but no uuid,
    // so it cannot be named and adds nothing, not even its type 4. The "4" of g2 is a string and
    // still leaves g2 in the list.
    auto const cfg = config({
        monitor("Main", { space("m1"), space("m2", 0) }),
        monitor("D1", { space("d1"), space("m1"), Dictionary { { "type", 4 } } }),
        monitor("D2", { space("d2", 4) }),
        monitor("Gone", { space("g1", 4), space("g1"), space("g2", "4") }),
    });
    using Spaces = SpaceWallpapers::Spaces;
    struct Case {
        char const* name;
        char const* display;
        bool isMain;
        Spaces spaces;
    };
    // The main display gathers the Spaces under "Main" and under its own identifier, and takes in
    // those of the display that is gone. D1 as a second display gets just its own two. The last
    // value is true where a listed Space has type 4: g1 in the first case, d2 in the third.
    Case const cases[] = {
        { "main", "D1", true, { { "m1", "m2", "d1" }, { "g1", "g2" }, true } },
        { "not main", "D1", false, { { "d1", "m1" }, {}, false } },
        { "other display", "D2", false, { { "d2" }, {}, true } },
        { "unknown", "D9", false, { {}, {}, false } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpaceWallpapers::spaces(c.display, c.isMain, connected, cfg), c.spaces);
    }
    // No monitors means a known, empty answer, while the broken configurations below give none.
    EXPECT_EQ(SpaceWallpapers::spaces("D1", true, connected, config({})), (Spaces {}));

    // Each lacks a level or has the wrong type at one. In the last, a single entry that is not a
    // monitor spoils the list, although D1 beside it is well formed.
    Dictionary const broken[] = {
        {},
        { { "Management Data", "x" } },
        { { "Management Data", Dictionary {} } },
        { { "Management Data", Dictionary { { "Monitors", Dictionary {} } } } },
        config({ monitor("D1", {}), "not a monitor" }),
    };
    for (auto const& cfgBroken : broken) {
        EXPECT_EQ(SpaceWallpapers::spaces("D1", true, connected, cfgBroken), std::nullopt);
        // Without a readable configuration the callers built on spaces() fall back to no and zero.
        EXPECT_FALSE(SpaceWallpapers::othersMayWear(folder, "D1", true, connected, cfgBroken, Dictionary {}));
        EXPECT_EQ(SpaceWallpapers::wearing(folder, "D1", true, connected, cfgBroken, Dictionary {}), 0);
    }
}

TEST(SpaceWallpapers, WearsByTheDisplaysOwnEntryOrTheDefault)
{
    // "plain" has unescaped spaces in its URL and must match all the same. "noURL" parses, but its
    // url is a string and not a dictionary with a relative part. "inline" holds a dictionary in
    // place of the blob, with the real blob one level further in.
    Dictionary const store { { "Spaces",
        Dictionary {
            { "own", Dictionary { { "Displays", Dictionary { { "D1", theirPicture() } } }, { "Default", ourPicture() } } },
            { "default", Dictionary { { "Default", ourPicture(PropertyList::Format::xml) } } },
            { "plain", Dictionary { { "Default", desktop(blob("file:///Users/a b/Library/Support/Wallpaper/tavras-2.jpg")) } } },
            { "garbage", Dictionary { { "Default", desktop(PropertyList::Data { "not a property list" }) } } },
            { "noURL", Dictionary { { "Default", desktop(PropertyList::Data { PropertyList(Dictionary { { "url", "x" } }).serialized() }) } } },
            { "inline", Dictionary { { "Default", desktop(Dictionary { { "inner", Dictionary { { "Configuration", blob("file:///Users/a%20b/Library/Support/Wallpaper/tavras-3.jpg") } } } }) } } },
            { "empty", Dictionary {} },
            { "odd", "not an entry" },
        } } };
    struct Case {
        char const* space;
        bool ownOnly;
        // Empty means the store does not tell; false means it names a picture that is not ours.
        std::optional<bool> wears;
    };
    // For "own" the display's entry wins over a default that shows ours, so the answer is false.
    // For "default" there is no entry of the display's own, so asking for that alone gives no
    // answer, where the default would have said yes.
    Case const cases[] = {
        { "own", false, false },
        { "own", true, false },
        { "default", false, true },
        { "default", true, std::nullopt },
        { "plain", false, true },
        { "garbage", false, std::nullopt },
        { "noURL", false, std::nullopt },
        { "inline", false, true },
        { "empty", false, std::nullopt },
        { "odd", false, std::nullopt },
        { "missing", false, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.space) + (c.ownOnly ? " own only" : ""));
        EXPECT_EQ(SpaceWallpapers::wears(folder, c.space, "D1", store, c.ownOnly), c.wears);
    }
}

TEST(SpaceWallpapers, OthersMayWearAndWearing)
{
    auto const one = config({ monitor("D1", { space("s1") }) });
    auto const two = config({ monitor("D1", { space("s1"), space("s2") }) });
    auto const oneFull = config({ monitor("D1", { space("s1", 4) }) });
    // g1 belongs to a display that is not connected, so it falls to D1, which these cases treat as
    // the main display.
    auto const withAdrift = config({ monitor("D1", { space("s1") }), monitor("Gone", { space("g1") }) });
    auto storeOf = [](Dictionary spaces) { return Dictionary { { "Spaces", std::move(spaces) } }; };
    auto const oursOnS1 = storeOf({ { "s1", Dictionary { { "Default", ourPicture() } } }, { "s2", Dictionary { { "Default", theirPicture() } } } });
    auto const oursOnS2 = storeOf({ { "s1", Dictionary { { "Default", theirPicture() } } }, { "s2", Dictionary { { "Default", ourPicture() } } } });
    auto const theirsOnly = storeOf({ { "s1", Dictionary { { "Default", theirPicture() } } }, { "s2", Dictionary { { "Default", theirPicture() } } } });
    // The two adrift stores differ in where g1 keeps our picture: under the entry for D1, or in
    // the default.
    auto const adriftOurs = storeOf({ { "s1", Dictionary { { "Default", theirPicture() } } },
        { "g1", Dictionary { { "Displays", Dictionary { { "D1", ourPicture() } } } } } });
    auto const adriftDefault = storeOf({ { "s1", Dictionary { { "Default", theirPicture() } } }, { "g1", Dictionary { { "Default", ourPicture() } } } });
    struct Case {
        char const* name;
        std::optional<Dictionary> config;
        std::optional<Dictionary> store;
        bool othersMayWear;
        int wearing;
    };
    // A Space left behind counts only through its entry for this display: adriftOurs gives 1 and
    // yes, adriftDefault gives 0 and no. With two Spaces, a missing store or one that describes
    // neither leaves the question open, so the answer is yes, yet wearing stays 0 because it
    // counts only what is known. For a lone full-screen Space, no store gives no, but a store that
    // does not describe it gives yes.
    Case const cases[] = {
        { "one Space wearing ours", one, oursOnS1, false, 1 },
        { "two Spaces, no store", two, std::nullopt, true, 0 },
        { "two Spaces, none described", two, storeOf({}), true, 0 },
        { "two Spaces, ours on the second", two, oursOnS2, true, 1 },
        { "two Spaces, theirs only", two, theirsOnly, false, 0 },
        { "one full-screen Space, no store", oneFull, std::nullopt, false, 0 },
        { "one full-screen Space, undescribed", oneFull, storeOf({}), true, 0 },
        { "adrift Space wearing ours", withAdrift, adriftOurs, true, 1 },
        { "adrift Space by default only", withAdrift, adriftDefault, false, 0 },
        { "no configuration", std::nullopt, oursOnS1, false, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpaceWallpapers::othersMayWear(folder, "D1", true, connected, c.config, c.store), c.othersMayWear);
        EXPECT_EQ(SpaceWallpapers::wearing(folder, "D1", true, connected, c.config, c.store), c.wearing);
    }
}

TEST(SpaceWallpapers, StoresReadBackFromFiles)
{
    test::TemporaryFolder home;
    char const* formerHome = std::getenv("HOME");
    // Copied before HOME changes, because the pointer from getenv may not survive setenv.
    std::string const kept = formerHome ? formerHome : "";
    ::setenv("HOME", home.path().c_str(), 1);
    // The path is worked out from HOME, which points at the temporary folder just for this call.
    auto const index = ScreenSaverChoice::indexURL();
    ::setenv("HOME", kept.c_str(), 1);
    // Stops the test before anything is written if the path lies outside the temporary folder;
    // otherwise the writes below could replace the user's real wallpaper store.
    ASSERT_TRUE(index.string().starts_with(home.path().string()));

    // One Space of each kind: s1 shows ours through the display's own entry, s2 has a blob that
    // does not parse, and s3 shows another picture.
    PropertyList const store { Dictionary { { "Spaces",
        Dictionary {
            { "s1", Dictionary { { "Displays", Dictionary { { "D1", ourPicture() } } } } },
            { "s2", Dictionary { { "Default", desktop(PropertyList::Data { "\x01\x02garbage" }) } } },
            { "s3", Dictionary { { "Default", theirPicture() } } },
        } } } };
    PropertyList const spacesConfig { config({ monitor("D1", { space("s1"), space("s2"), space("s3") }) }) };
    // The outer files change format while the blobs inside stay binary, so the XML pass also shows
    // that raw data survives being written as text.
    for (auto format : { PropertyList::Format::binary, PropertyList::Format::xml }) {
        SCOPED_TRACE(format == PropertyList::Format::xml ? "XML" : "binary");
        store.writeFile(index, format);
        spacesConfig.writeFile(home.path() / "spaces.plist", format);
        auto const readStore = PropertyList::readFile(index);
        auto const readConfig = PropertyList::readFile(home.path() / "spaces.plist");
        // The lines below dereference these pointers, so a failed read has to end the test here.
        ASSERT_TRUE(readStore && readStore->dictionary() && readConfig && readConfig->dictionary());
        EXPECT_EQ(SpaceWallpapers::wears(folder, "s1", "D1", *readStore->dictionary(), true), true);
        EXPECT_EQ(SpaceWallpapers::wears(folder, "s2", "D1", *readStore->dictionary(), false), std::nullopt);
        EXPECT_EQ(SpaceWallpapers::wears(folder, "s3", "D1", *readStore->dictionary(), false), false);
        EXPECT_TRUE(SpaceWallpapers::othersMayWear(folder, "D1", false, connected, *readConfig->dictionary(), *readStore->dictionary()));
        // Only s1 is counted; s2 cannot be read and s3 shows a different picture.
        EXPECT_EQ(SpaceWallpapers::wearing(folder, "D1", false, connected, *readConfig->dictionary(), *readStore->dictionary()), 1);
    }
}

TEST(SpaceWallpapers, NestingBeyondPropertyListsContributesNothing)
{
    // This picture would be found without the wrapping, so an empty result can only come from the
    // depth.
    PropertyList deep = desktop(blob("file:///Users/a%20b/Library/Support/Wallpaper/tavras-1.jpg"));
    for (std::size_t i = 0; i < 600; ++i)
        deep = Array { deep };
    // With 600 arrays around it the search gives up quietly, with no error and no partial result.
    EXPECT_TRUE(SpaceWallpapers::pictureURLs(deep).empty());
    PropertyList shallow = desktop(blob("file:///x.jpg"));
    for (std::size_t i = 0; i < 100; ++i)
        shallow = Array { shallow };
    // 100 arrays are still searched, so the depth limit lies somewhere between the two and does
    // not get in the way of moderate nesting.
    EXPECT_EQ(SpaceWallpapers::pictureURLs(shallow), std::vector<std::string> { "file:///x.jpg" });
}
