/*
 * Checks how edits to the Dock's tile lists are built: new tiles are made from an app, a folder or
 * a link, and an existing list is merged with the items that are wanted. The helpers give tiles
 * small numbers as GUIDs, so a test can state an expected list as a row of numbers and show which
 * tiles were reused, dropped or moved. Tiles made during a merge are stamped with 1000 or 2000 to
 * stand apart. The last test also writes an edited list through a preferences store and reads the
 * domain back.
 */
#include "TavraKit/MacDockTiles.hpp"

#include "TavraKit/TavrasDockItems.hpp"

#include "Platform/ChildProcess.hpp"
#include "TestSupport/DockWorld.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::PropertyList;

namespace {

// Tiles as the Dock writes them, with keys of its own that edits must keep.
PropertyList dockTile(std::string type, std::string url, std::optional<std::string> bundleID = std::nullopt, int guid = 1)
{
    PropertyList::Dictionary fileData;
    fileData["_CFURLString"] = std::move(url);
    fileData["_CFURLStringType"] = 15;
    PropertyList::Dictionary tileData;
    tileData["file-data"] = std::move(fileData);
    // Nothing under test needs this key. It shows whether a tile was carried over whole or rebuilt
    // from the parts that are understood.
    tileData["dock-extra"] = PropertyList::Data { "\x01\x02" };
    tileData["displayas"] = 1;
    // Without an identifier the key is left out instead of being written empty, which leaves the
    // path to match the tile by.
    if (bundleID)
        tileData["bundle-identifier"] = *bundleID;
    PropertyList::Dictionary tile;
    tile["GUID"] = guid;
    tile["tile-type"] = std::move(type);
    tile["tile-data"] = std::move(tileData);
    return tile;
}

PropertyList app(std::string path, std::optional<std::string> bundleID, int guid)
{
    return dockTile("file-tile", "file://" + path + "/", std::move(bundleID), guid);
}

// A spacer has empty tile data and so nothing to match it by. What happens to it in a merge
// follows from its place among the other tiles.
PropertyList spacer(int guid)
{
    PropertyList::Dictionary tile;
    tile["GUID"] = guid;
    tile["tile-type"] = "spacer-tile";
    tile["tile-data"] = PropertyList::Dictionary {};
    return tile;
}

// A link keeps its address under url in the tile data, not under file-data as the file and folder
// tiles do.
PropertyList link(std::string url, int guid)
{
    PropertyList::Dictionary target;
    target["_CFURLString"] = std::move(url);
    PropertyList::Dictionary tileData;
    tileData["url"] = std::move(target);
    PropertyList::Dictionary tile;
    tile["GUID"] = guid;
    tile["tile-type"] = "url-tile";
    tile["tile-data"] = std::move(tileData);
    return tile;
}

// A missing list gives an empty vector, just as an empty list does, so an expected row without
// numbers could not tell the two apart. A GUID that is not an integer shows as -1, but the key
// itself has to be there.
std::vector<std::int64_t> guids(std::optional<MacDockTiles::List> const& list)
{
    std::vector<std::int64_t> result;
    for (auto const& tile : list.value_or(MacDockTiles::List {}))
        result.push_back(tile.find("GUID")->integer().value_or(-1));
    return result;
}

// New tiles are told apart by a GUID of 1000 and more.
MacDockTiles::Tile newApp(TavrasDockApp const& a)
{
    // appTile chooses a GUID of which the tests know only the range, so it is overwritten to make
    // the rows comparable. Two new apps in one list would both show as 1000.
    auto tile = MacDockTiles::appTile(a);
    (*tile.dictionary())["GUID"] = 1000;
    return tile;
}

}

// Reads the new tiles back through TavrasDockItems where it can, so writer and reader have to
// agree on keys and URL encoding. The fields that reader does not return are checked one by one.
TEST(MacDockTiles, NewTilesReadBackAsTheirItems)
{
    auto const appTile = MacDockTiles::appTile({ "com.example.mail", "/Applications/My Mail.app" });
    EXPECT_EQ(TavrasDockItems::app(appTile), (TavrasDockApp { "com.example.mail", "/Applications/My Mail.app" }));
    // The space is percent-encoded and the bundle path gets a closing slash. Reading back has to
    // undo both, as the comparison before this one shows.
    EXPECT_EQ(*appTile.find("tile-data")->find("file-data")->find("_CFURLString")->string(), "file:///Applications/My%20Mail.app/");
    EXPECT_EQ(*appTile.find("tile-data")->find("file-label")->string(), "My Mail");
    // A name that is not UTF-8 labels its tile with U+FFFD, so that the Dock's
    // file can be written; the path keeps its bytes in the URL.
    auto const latin1 = MacDockTiles::appTile({ "com.example.cafe", "/Applications/Caf\xE9.app" });
    EXPECT_EQ(*latin1.find("tile-data")->find("file-label")->string(), "Caf\uFFFD");
    EXPECT_EQ(TavrasDockItems::app(latin1), (TavrasDockApp { "com.example.cafe", "/Applications/Caf\xE9.app" }));
    EXPECT_NO_THROW((void)PropertyList(latin1).serialized());
    // The GUID is chosen anew, so only its range can be checked: from 1 to 4294967295, the largest
    // unsigned 32-bit number. Zero is excluded.
    auto const guid = *appTile.find("GUID")->integer();
    EXPECT_GE(guid, 1);
    EXPECT_LE(guid, 4294967295);

    auto const folder = MacDockTiles::folderTile("/Users/me/Downloads");
    EXPECT_EQ(TavrasDockItems::importingFolders({ folder }), std::vector<std::string> { "/Users/me/Downloads" });
    EXPECT_EQ(*folder.find("tile-data")->find("arrangement"), PropertyList(1));
    // A link is labelled with its host. An address without one, such as the notes: address that
    // follows, is labelled with its full text so the label is not empty.
    EXPECT_EQ(*MacDockTiles::linkTile("https://example.com/x").find("tile-data")->find("label")->string(), "example.com");
    EXPECT_EQ(*MacDockTiles::linkTile("notes:no-host").find("tile-data")->find("label")->string(), "notes:no-host");
    EXPECT_EQ(TavrasDockItems::importingLinks({ MacDockTiles::linkTile("https://example.com/x") }), std::vector<std::string> { "https://example.com/x" });
}

// Merges one fixed list with several wishes. Wanted apps take over matching tiles, unwanted apps
// go, and the Finder tile and the spacers stay throughout.
TEST(MacDockTiles, KeptAppsReuseTheDocksTiles)
{
    // Mail has no bundle identifier and lies under /System/Volumes/Data, so it can be found only
    // if /Applications/Mail.app counts as the same place. Notes does have an identifier, which can
    // match even when the path differs.
    PropertyList const current = PropertyList::Array {
        spacer(1),
        app("/System/Library/CoreServices/Finder.app", "com.apple.finder", 2),
        app("/System/Volumes/Data/Applications/Mail.app", std::nullopt, 3),
        spacer(4),
        app("/Applications/Notes.app", "com.apple.Notes", 5),
        spacer(6),
    };
    struct Case {
        char const* name;
        std::vector<TavrasDockApp> keeping;
        std::vector<std::int64_t> guids;
    };
    // Matching ignores case in paths and identifiers, so MAIL.app finds tile 3. A spacer travels
    // with the app before it: asking for Notes and then Mail gives 5, 6, 3, 4 after the fixed 1,
    // 2. If that app goes, its spacer falls to the one kept before it, so with neither Mail nor
    // Notes both 4 and 6 follow Finder. A tile is used once, so a second request for Mail makes a
    // new tile.
    Case const cases[] = {
        { "unchanged", { { std::nullopt, "/Applications/MAIL.app" }, { "com.apple.notes", "/Other/Notes.app" } }, { 1, 2, 3, 4, 5, 6 } },
        { "Notes removed: its spacer goes to Mail", { { std::nullopt, "/Applications/Mail.app" } }, { 1, 2, 3, 4, 6 } },
        { "reordered, Finder never added", { { "com.apple.notes", "/Applications/Notes.app" }, { "com.apple.finder", "/System/Library/CoreServices/Finder.app" }, { std::nullopt, "/Applications/Mail.app" } }, { 1, 2, 5, 6, 3, 4 } },
        { "new app appended", { { std::nullopt, "/Applications/Mail.app" }, { "com.example.new", "/Applications/New.app" } }, { 1, 2, 3, 4, 6, 1000 } },
        { "invalid paths are not kept", { { std::nullopt, "relative.app" }, { std::nullopt, "/Applications/Thing" } }, { 1, 2, 4, 6 } },
        { "asked twice: the second gets a new tile", { { std::nullopt, "/Applications/Mail.app" }, { std::nullopt, "/Applications/MAIL.app" } }, { 1, 2, 3, 4, 6, 1000 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const list = MacDockTiles::persistentApps(current, c.keeping, newApp);
        EXPECT_EQ(guids(list), c.guids);
    }
    // Kept tiles are the Dock's own, unknown keys included.
    auto const list = MacDockTiles::persistentApps(current, { { std::nullopt, "/Applications/Mail.app" } }, newApp);
    // In this result the numbers are 1, 2, 3, 4, 6, so index 2 is Mail in the old list and in the
    // new one.
    EXPECT_EQ((*list)[2], current.array()->at(2));
    EXPECT_EQ(list->at(2).find("tile-data")->find("dock-extra")->data()->bytes, "\x01\x02");
}

// Folders, links and files are merged separately within one list. Tiles outside these groups, such
// as the spacer, stay where they are.
TEST(MacDockTiles, OthersKeepWhatTheyDoNotKnow)
{
    PropertyList const current = PropertyList::Array {
        dockTile("directory-tile", "file:///Users/me/Downloads", std::nullopt, 1),
        dockTile("directory-tile", "file:///Users/me/Old/", std::nullopt, 2),
        dockTile("file-tile", "file:///Users/me/Report.pdf", std::nullopt, 3),
        link("https://example.com/a", 4),
        link("https://example.com/b", 5),
        spacer(6),
    };
    // The factories ignore the path or address they are given, because only the place of the new
    // tile is checked here. Folders get 1000 and links 2000, so their order can be seen.
    auto const newFolder = [](std::string const&) { auto t = MacDockTiles::folderTile("/x"); (*t.dictionary())["GUID"] = 1000; return t; };
    auto const newLink = [](std::string const&) { auto t = MacDockTiles::linkTile("https://x.example"); (*t.dictionary())["GUID"] = 2000; return t; };
    struct Case {
        char const* name;
        std::vector<std::string> folders;
        std::vector<std::string> links;
        std::optional<std::vector<std::string>> files;
        std::vector<std::int64_t> guids;
    };
    // For files, nullopt means leave them alone and an empty vector means remove them all; mixing
    // the two up would lose the user's files from the Dock. A closing slash makes no difference to
    // a folder match: tile 1 lacks it and is asked for with it, tile 2 the other way round. New
    // tiles go after the existing ones, spacer included, the folder before the link.
    Case const cases[] = {
        { "unchanged, files untouched", { "/Users/me/Downloads/", "/Users/me/Old" }, { "https://example.com/a", "https://example.com/b" }, std::nullopt, { 1, 2, 3, 4, 5, 6 } },
        { "a folder and a link removed, files all removed", { "/Users/me/Downloads" }, { "https://example.com/b" }, std::vector<std::string> {}, { 1, 5, 6 } },
        { "new folder and link appended", { "/Users/me/Downloads", "/Users/me/Old", "/Users/me/New" }, { "https://example.com/a", "https://example.com/b", "https://example.com/c" }, std::vector<std::string> { "/Users/me/Report.pdf" }, { 1, 2, 3, 4, 5, 6, 1000, 2000 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(guids(MacDockTiles::persistentOthers(current, c.folders, c.links, c.files, newFolder, newLink)), c.guids);
    }

    // This overload changes how a single folder is shown and adds or removes nothing. Sorting by
    // kind is stored as arrangement 5, and the stack display turns the fixture's displayas from 1
    // into 0.
    auto const stacked = MacDockTiles::persistentOthers(current, "/Users/me/Old/", DockStackOptions { DockStackOptions::Display::stack, DockStackOptions::Sort::kind, dock::StackStyle::list });
    ASSERT_TRUE(stacked);
    EXPECT_EQ(*stacked->at(1).find("tile-data")->find("arrangement"), PropertyList(5));
    EXPECT_EQ(*stacked->at(1).find("tile-data")->find("displayas"), PropertyList(0));
    EXPECT_EQ(stacked->at(0), current.array()->at(0));
    EXPECT_EQ(stacked->size(), current.array()->size());
}

// A value that is missing, is text, or is an array of things other than dictionaries gives
// nullopt, so a caller can tell "do not write" from "write an empty list". Returning an empty list
// here would wipe a Dock setting that was merely not understood.
TEST(MacDockTiles, ANonListIsNotWritten)
{
    for (auto const& value : { std::optional<PropertyList>(), std::optional<PropertyList>(PropertyList("text")), std::optional<PropertyList>(PropertyList(PropertyList::Array { 1, 2 })) }) {
        EXPECT_EQ(MacDockTiles::persistentApps(value, {}), std::nullopt);
        EXPECT_EQ(MacDockTiles::persistentOthers(value, {}, {}, std::nullopt), std::nullopt);
        EXPECT_EQ(MacDockTiles::persistentOthers(value, "/x", DockStackOptions {}), std::nullopt);
    }
    // An empty array is a proper list. The folder is not in it, and setting options does not add
    // it, so the result is an empty list and not nullopt.
    EXPECT_EQ(MacDockTiles::persistentOthers(PropertyList(PropertyList::Array {}), "/x", DockStackOptions {}), MacDockTiles::List {});
}

// Takes a tile through the whole path: set the domain, read it, edit, store, synchronize, let
// another program write, and read again.
TEST(MacDockTiles, UnknownKeysSurviveAnEditThroughTheDocksFiles)
{
    test::DockWorld world;
    auto mail = app("/Applications/Mail.app", "com.apple.mail", 11);
    // A reference into mail, so the keys set through it land in the tile itself. They have to be
    // set before the list that follows copies mail.
    auto& data = *(*mail.dictionary())["tile-data"].dictionary();
    // The length is given because the bytes start with a zero, at which a plain C string would
    // end: three raw bytes and the six characters of " alias" make 9.
    data["book"] = PropertyList::Data { std::string("\0\xff\x10 alias", 9) };
    // Larger than 2147483647, so it would not survive being narrowed to a signed 32-bit integer.
    // The values after it cover a negative number, a boolean, and a real inside a nested array.
    data["file-mod-date"] = std::int64_t(3'700'000'000);
    data["parent-mod-date"] = -5;
    data["is-beta"] = false;
    data["dock-extra"] = PropertyList::Dictionary { { "nested", PropertyList::Array { 0.25, "x", true } } };
    PropertyList const before = PropertyList::Array { mail, app("/Applications/Notes.app", std::nullopt, 12) };
    world.setDockDomain({ { "persistent-apps", before }, { "autohide", false } });

    // Mail is kept, Notes is dropped, and Safari is new. No factory is passed, so Safari's tile
    // comes from the default one.
    auto edited = MacDockTiles::persistentApps(world.dockDomain().at("persistent-apps"), { { "com.apple.mail", "/Applications/Mail.app" }, { std::nullopt, "/Applications/Safari.app" } });
    ASSERT_TRUE(edited);
    auto store = world.preferences();
    store.setValue("persistent-apps", PropertyList(*edited), "com.apple.dock");
    ASSERT_TRUE(store.synchronize("com.apple.dock"));
    // Another program writes the domain in between.
    ASSERT_EQ(platform::ChildProcess::run({ "/usr/bin/defaults", "write", "com.apple.dock", "autohide", "-bool", "true" }).status, 0);

    // Read again from the domain and not from the edited list, so the comparison covers what was
    // stored, after the change to autohide.
    auto const after = world.dockDomain().at("persistent-apps");
    ASSERT_EQ(after.array()->size(), 2u);
    // Comparing the serialized form covers the nested keys and their value types in one go.
    EXPECT_EQ(after.array()->at(0).serialized(), mail.serialized());
    EXPECT_EQ(TavrasDockItems::app(after.array()->at(1)), (TavrasDockApp { std::nullopt, "/Applications/Safari.app" }));
}
