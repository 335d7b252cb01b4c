/*
 * Checks the value types behind the row and the import of what the macOS Dock has stored. Tiles,
 * apps and widget slots are tested directly: derived properties, comparison, validity and their
 * form as JSON. For the import, tile and linkTile build property lists with good and broken
 * entries, and the importing functions must pick out the usable ones in order and skip the rest
 * without failing. The last test covers stack views and how stored settings map to enumerations.
 */
#include "TavraKit/DockEnumerations.hpp"
#include "TavraKit/TavrasDockApp.hpp"
#include "TavraKit/TavrasDockItem.hpp"
#include "TavraKit/TavrasDockItems.hpp"
#include "TavraKit/TavrasDockWidgetSlot.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::PropertyList;
using Case = TavrasDockItem::Kind::Case;

namespace {

// A tile shaped as the macOS Dock writes it.
PropertyList tile(std::optional<std::string> type, std::optional<PropertyList> url, std::optional<PropertyList> bundleID = std::nullopt)
{
    PropertyList::Dictionary fileData;
    if (url)
        fileData["_CFURLString"] = *url;
    // The same value goes into tiles with a file URL and tiles with a plain path, so the import
    // has to tell the two apart by the text itself.
    fileData["_CFURLStringType"] = 15;
    PropertyList::Dictionary tileData;
    tileData["file-data"] = std::move(fileData);
    tileData["file-label"] = "label";
    // The identifier is a PropertyList, not a string, so that a test can store a number here and
    // check that it is ignored.
    if (bundleID)
        tileData["bundle-identifier"] = *bundleID;
    PropertyList::Dictionary result;
    result["tile-data"] = std::move(tileData);
    if (type)
        result["tile-type"] = *type;
    return result;
}

PropertyList linkTile(std::string const& url, bool underFileData = false)
{
    PropertyList::Dictionary link;
    link["_CFURLString"] = url;
    PropertyList::Dictionary tileData;
    // A link is read from url; the same address under file-data must be passed over.
    tileData[underFileData ? "file-data" : "url"] = std::move(link);
    PropertyList::Dictionary result;
    result["tile-data"] = std::move(tileData);
    result["tile-type"] = "url-tile";
    return result;
}

}

TEST(TavrasDockItem, SpansAndDerivedProperties)
{
    EXPECT_EQ(TavrasDockItem::make(TavrasDockItem::Kind::of(Case::divider)).span, 0);
    EXPECT_EQ(TavrasDockItem::make(TavrasDockItem::Kind::of(Case::trash)).span, 1);
    EXPECT_EQ(TavrasDockItem::make(TavrasDockItem::Kind::widget("w", "clock", 2)).span, 1);
    EXPECT_EQ(TavrasDockItem::make(TavrasDockItem::Kind::of(Case::divider), {}, {}, {}, 2).span, 2);
    struct Row {
        char const* name;
        TavrasDockItem item;
        bool kept;
        bool app;
        bool draggable;
    };
    // Kept apps and widgets are kept and can be dragged. A running app can be dragged only if it
    // has a path, and the Finder cannot although it is an app with a path.
    Row const rows[] = {
        { "pinned", TavrasDockItem::make(TavrasDockItem::Kind::pinned(0)), true, true, true },
        { "widget", TavrasDockItem::make(TavrasDockItem::Kind::widget("w", "clock", 0)), true, false, true },
        { "running without path", TavrasDockItem::make(TavrasDockItem::Kind::of(Case::running)), false, true, false },
        { "running with path", TavrasDockItem::make(TavrasDockItem::Kind::of(Case::running), {}, "/A.app"), false, true, true },
        { "finder", TavrasDockItem::make(TavrasDockItem::Kind::of(Case::finder), {}, "/F.app"), false, true, false },
        { "downloads", TavrasDockItem::make(TavrasDockItem::Kind::of(Case::downloads), {}, "/D"), false, false, false },
        { "folder", TavrasDockItem::make(TavrasDockItem::Kind::folder(0), {}, "/D"), false, false, false },
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.item.isKept(), r.kept);
        EXPECT_EQ(r.item.isApp(), r.app);
        EXPECT_EQ(r.item.isDraggable(), r.draggable);
    }
    // The index is part of the kind, so a widget that moves compares as different. Equal indexes
    // do not make a folder equal to a file.
    EXPECT_NE(TavrasDockItem::Kind::widget("a", "clock", 1), TavrasDockItem::Kind::widget("a", "clock", 2));
    EXPECT_NE(TavrasDockItem::Kind::folder(1), TavrasDockItem::Kind::file(1));
}

TEST(TavrasDockApp, CanonicalPathsAndMatches)
{
    struct Pair {
        char const* a;
        char const* b;
        bool same;
    };
    Pair const pairs[] = {
        { "/Applications/Mail.app", "/applications/MAIL.app", true },
        { "/Applications/Mail.app/", "/Applications/Mail.app", true },
        { "/System/Volumes/Data/Applications/Mail.app/", "/Applications/Mail.app", true },
        { "/Applications/./Tools/../Mail.app", "/Applications/Mail.app", true },
        { "/Applications/Mail.app", "/Applications/Notes.app", false },
    };
    for (auto const& p : pairs) {
        SCOPED_TRACE(p.a);
        EXPECT_EQ(TavrasDockApp::canonical(p.a) == TavrasDockApp::canonical(p.b), p.same);
    }
    // The data volume's prefix comes off only when something follows it; alone it stays. Case is
    // lowered either way, so X becomes x.
    EXPECT_EQ(TavrasDockApp::canonical("/System/Volumes/Data"), "/system/volumes/data");
    EXPECT_EQ(TavrasDockApp::canonical("/System/Volumes/Data/X/"), "/x");

    // Links resolve where the path exists.
    test::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "Real.app");
    std::filesystem::create_directory_symlink(folder.path() / "Real.app", folder.path() / "Link.app");
    EXPECT_EQ(TavrasDockApp::canonical((folder.path() / "Link.app").string()), TavrasDockApp::canonical((folder.path() / "Real.app").string()));

    TavrasDockApp const mail { "com.apple.mail", "/Applications/Mail.app" };
    // Identifiers decide when both sides have one, even against the paths: the same one elsewhere
    // matches, another one at the same path does not. If either side lacks one, canonical paths
    // decide, and without a path there is no match.
    EXPECT_TRUE(mail.matches("COM.APPLE.MAIL", "/Other/Place.app"));
    EXPECT_FALSE(mail.matches("com.example.other", "/Applications/Mail.app"));
    EXPECT_TRUE(mail.matches(std::nullopt, "/applications/mail.app/"));
    EXPECT_FALSE(mail.matches(std::nullopt, std::nullopt));
    EXPECT_TRUE((TavrasDockApp { std::nullopt, "/Applications/Mail.app" }.matches("com.apple.mail", "/System/Volumes/Data/Applications/Mail.app")));
}

TEST(TavrasDockApp, ValidityAndStoredForm)
{
    struct Row {
        char const* path;
        bool valid;
    };
    // A path must be absolute, end in .app in lower case and hold no .. segment. This is stricter
    // than canonical, which folds case and resolves such segments.
    Row const rows[] = {
        { "/Applications/Mail.app", true },
        { "/Applications/Mail.APP", false },
        { "/Applications/../Mail.app", false },
        { "Applications/Mail.app", false },
        { "/Applications/Mail", false },
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ((TavrasDockApp { std::nullopt, r.path }.isValid()), r.valid);
    }
    EXPECT_TRUE((TavrasDockApp { std::nullopt, "/private/var/folders/x/AppTranslocation/ABC/d/Mail.app" }.isTranslocated()));
    EXPECT_EQ(TavrasDockApp::normalized("/a/"), "/a");
    EXPECT_EQ(TavrasDockApp::normalized("/a"), "/a");
    // A missing identifier is left out, not written as null, and the slash is escaped. Reading
    // also takes a plain slash, but fails without a path.
    EXPECT_EQ(platform::encodeJson(TavrasDockApp { std::nullopt, "/A.app" }), R"({"path":"\/A.app"})");
    EXPECT_EQ(platform::decodeJson<TavrasDockApp>(R"({"path":"/A.app"})"), (TavrasDockApp { std::nullopt, "/A.app" }));
    test::expectDecodingFailure<TavrasDockApp>(R"({"bundleID":"x"})");
}

TEST(TavrasDockWidgetSlot, ValidityAndStoredForm)
{
    std::string const long64(64, 'a');
    struct Row {
        char const* name;
        TavrasDockWidgetSlot slot;
        bool valid;
    };
    // Spans run from 1 to 4, indexes start at 0, and an id may have up to 64 characters as a
    // reader sees them. One of these emoji is a thumb plus a skin tone, two code points and 8
    // bytes in UTF-8, so that id takes 512 bytes and is still valid.
    Row const rows[] = {
        { "ordinary", { "w1", "clock", 4, 0 }, true },
        { "64 characters", { long64, "clock", 1, 0 }, true },
        { "64 emoji are 64 characters", { [] { std::string s; for (int i = 0; i < 64; ++i) s += "👍🏽"; return s; }(), "clock", 1, 0 }, true },
        { "65 characters", { long64 + "a", "clock", 1, 0 }, false },
        { "empty kind", { "w", "", 1, 0 }, false },
        { "span 0", { "w", "clock", 0, 0 }, false },
        { "span 5", { "w", "clock", 5, 0 }, false },
        { "index -1", { "w", "clock", 1, -1 }, false },
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.slot.isValid(), r.valid);
    }
    EXPECT_EQ(platform::encodeJson(TavrasDockWidgetSlot { "w", "clock", 2, 3 }), R"({"id":"w","kind":"clock","span":2,"index":3})");
    test::expectDecodingFailure<TavrasDockWidgetSlot>(R"({"id":"w","kind":"clock","span":2})");
}

TEST(TavrasDockItems, KeptAppsFromTheMacDock)
{
    // The first path loses its %20 and trailing slash, so the third tile repeats it and is
    // dropped. Repeats are compared with case, so notes.app stays beside Notes.app. The number 7
    // is no identifier, but its app is kept without one. A plain absolute path may hold spaces;
    // relative paths, .. segments, missing or numeric addresses and entries that are not
    // dictionaries are skipped.
    PropertyList::Array const tiles {
        tile("file-tile", "file:///Applications/My%20Mail.app/", "com.example.mail"),
        tile(std::nullopt, "file:///Applications/Notes.app", PropertyList(7)),
        tile(std::nullopt, "file:///Applications/My%20Mail.app"),
        tile(std::nullopt, "file:///Applications/notes.app"),
        tile(std::nullopt, "file:///Applications/../Evil.app"),
        tile(std::nullopt, "Applications/Relative.app"),
        tile(std::nullopt, "/Applications/Not a URL.app"),
        tile(std::nullopt, "not a path.app"),
        tile(std::nullopt, std::nullopt),
        tile(std::nullopt, PropertyList(3)),
        PropertyList("not a tile"),
    };
    EXPECT_EQ(TavrasDockItems::importing(tiles), (std::vector<TavrasDockApp> {
                                                     { "com.example.mail", "/Applications/My Mail.app" },
                                                     { std::nullopt, "/Applications/Notes.app" },
                                                     { std::nullopt, "/Applications/notes.app" },
                                                     { std::nullopt, "/Applications/Not a URL.app" },
                                                 }));
}

TEST(TavrasDockItems, FoldersFilesAndLinks)
{
    // The start of the address has 20 characters, so the whole has exactly 2000, the longest that
    // is taken. One more makes 2001 and is skipped.
    std::string const longLink = "https://example.com/" + std::string(2000 - 20, 'a');
    // The two Downloads tiles become one once the slash is off, while equal links both stay. A
    // directory path with a bare space is skipped, unlike in the app import. A link needs a host
    // and the https scheme in whatever case, and is passed on as written, so HTTPS keeps its
    // capitals.
    PropertyList::Array const others {
        tile("directory-tile", "file:///Users/me/Downloads/"),
        tile("directory-tile", "/Users/me/Documents"),
        tile("directory-tile", "/Users/me/Not parsed"),
        tile("directory-tile", "file:///Users/me/Downloads"),
        tile("file-tile", "file:///Users/me/Report%20Final.pdf"),
        tile("file-tile", "file:///Users/me/../etc/passwd"),
        tile("other-tile", "file:///Users/me/Other"),
        linkTile("HTTPS://example.com/a"),
        linkTile("https://example.com/a"),
        linkTile("https://example.com/a"),
        linkTile("ftp://example.com/a"),
        linkTile("https:///nohost"),
        linkTile(longLink),
        linkTile(longLink + "a"),
        linkTile("https://example.com/under-file-data", true),
    };
    EXPECT_EQ(TavrasDockItems::importingFolders(others), (std::vector<std::string> { "/Users/me/Downloads", "/Users/me/Documents" }));
    EXPECT_EQ(TavrasDockItems::importingFiles(others), std::vector<std::string> { "/Users/me/Report Final.pdf" });
    EXPECT_EQ(TavrasDockItems::importingLinks(others), (std::vector<std::string> { "HTTPS://example.com/a", "https://example.com/a", "https://example.com/a", longLink }));
    EXPECT_TRUE(TavrasDockItems::importingFolders({}).empty());
}

TEST(DockEnumerations, StackViewsAndMinimizeEffects)
{
    using dock::StackStyle;
    // Automatic gives a fan up to 10 entries and a grid from 11. With false as the last argument a
    // fan is ruled out, even one chosen outright, and becomes a grid; a list is not affected.
    EXPECT_EQ(dock::StackStyles::shown(StackStyle::automatic, 10, true), StackStyle::fan);
    EXPECT_EQ(dock::StackStyles::shown(StackStyle::automatic, 11, true), StackStyle::grid);
    EXPECT_EQ(dock::StackStyles::shown(StackStyle::automatic, 3, false), StackStyle::grid);
    EXPECT_EQ(dock::StackStyles::shown(StackStyle::fan, 30, true), StackStyle::fan);
    EXPECT_EQ(dock::StackStyles::shown(StackStyle::fan, 3, false), StackStyle::grid);
    EXPECT_EQ(dock::StackStyles::shown(StackStyle::list, 3, false), StackStyle::list);
    EXPECT_EQ(dock::minimizeEffect("genie"), dock::MinimizeEffect::genie);
    // An unset value falls back to genie, and so does one that is not recognised.
    EXPECT_EQ(dock::minimizeEffect(std::nullopt), dock::MinimizeEffect::genie);
    EXPECT_EQ(dock::minimizeEffect("suck"), dock::MinimizeEffect::genie);
    EXPECT_EQ(dock::minimizeEffect("scale"), dock::MinimizeEffect::scale);
    EXPECT_EQ(platform::fromRawValue<DockPosition>("left"), DockPosition::left);
    EXPECT_EQ(platform::fromRawValue<dock::Glass>("Frosted"), std::nullopt);
    EXPECT_EQ(platform::rawValue(dock::StackStyle::grid), "grid");
}
