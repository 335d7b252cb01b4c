/*
 * Checks a launcher layout, an ordered list of apps and folders beside a list of hidden paths,
 * from its stored JSON through to the edits made on it. Reading repairs or drops what it can't
 * use, and merging returns a new layout matched to the installed apps. Moving, dropping, folder
 * edits and hiding change the layout in place. Top-level items are found by an id with an "app:"
 * or "folder:" prefix, whereas folder edits take the bare folder id and hiding takes a bare path.
 * Most tests are tables of a start, an action and the exact result, where order and duplicates
 * count.
 */
#include "TavraKit/Tools/LauncherLayout.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include "TestSupport/RepeatedText.hpp"

#include <gtest/gtest.h>

#include <regex>

using namespace tavras;
using test::repeated;

namespace {

LauncherItem app(std::string path) { return LauncherItem::ofApp(std::move(path)); }
LauncherItem folder(std::string id, std::string name, std::vector<std::string> apps)
{
    return LauncherItem::ofFolder({ std::move(id), std::move(name), std::move(apps) });
}

LauncherLayout read(std::string_view json) { return platform::decodeJson<LauncherLayout>(json); }


}

TEST(LauncherLayout, StoredFormAndRoundTrip)
{
    LauncherLayout layout { { app("/Applications/Mail.app"), folder("F1", "Work", { "/A.app", "/B.app" }) }, { "/H.app" } };
    auto const json = platform::encodeJson(layout);
    // The text is compared exactly, so the order of the keys, the escaped slashes and the "_0"
    // wrapper around each item's content are all part of the stored form.
    EXPECT_EQ(json, R"({"items":[{"app":{"_0":"\/Applications\/Mail.app"}},{"folder":{"_0":{"id":"F1","name":"Work","apps":["\/A.app","\/B.app"]}}}],"hidden":["\/H.app"]})");
    EXPECT_EQ(read(json), layout);
    // Empty lists are written out rather than left away.
    EXPECT_EQ(platform::encodeJson(LauncherLayout {}), R"({"items":[],"hidden":[]})");
}

TEST(LauncherLayout, ItemIDsAndApps)
{
    EXPECT_EQ(app("/A.app").id(), "app:/A.app");
    EXPECT_EQ(app("/A.app").apps(), std::vector<std::string> { "/A.app" });
    EXPECT_EQ(app("/A.app").folder(), std::nullopt);
    auto const f = folder("X", "N", { "/A.app", "/A.app" });
    EXPECT_EQ(f.id(), "folder:X");
    EXPECT_EQ(f.apps(), (std::vector<std::string> { "/A.app", "/A.app" }));
    EXPECT_EQ(f.folder()->name, "N");
    LauncherLayout layout { { f, app("/B.app") }, {} };
    // Folders are opened up in place, and a path listed twice is returned twice.
    EXPECT_EQ(layout.allApps(), (std::vector<std::string> { "/A.app", "/A.app", "/B.app" }));
    EXPECT_EQ(layout.index("app:/B.app"), 1u);
    EXPECT_EQ(layout.index("folder:X"), 0u);
    // Without its prefix an id matches nothing, even though a folder X exists.
    EXPECT_EQ(layout.index("X"), std::nullopt);
    EXPECT_EQ(layout.index("app:/b.app"), std::nullopt);
    // Canonically equivalent texts are the same path.
    LauncherLayout accented { { app("/Caf\u00e9.app") }, {} };
    // The stored path has é as one code point, the searched one has e followed by U+0301. A
    // comparison of bytes would miss it.
    EXPECT_EQ(accented.index("app:/Cafe\u0301.app"), 0u);
}

TEST(LauncherLayout, SingleItemNeedsExactlyOneCase)
{
    // A single item is read strictly: two known case keys, or none among the keys present, is an
    // error. The tolerance tested below belongs to the layout around it.
    test::expectDecodingFailure<LauncherItem>(R"({"app":{"_0":"/A.app"},"folder":{"_0":{"id":"x","name":"n","apps":[]}}})",
        "Invalid number of keys found, expected one.");
    test::expectDecodingFailure<LauncherItem>(R"({"other":1})", "Invalid number of keys found, expected one.");
    auto const error = test::decodingFailure<LauncherItem>("{}");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), platform::DecodingErrorKind::typeMismatch);
    // Keys beside the one case key are ignored.
    EXPECT_EQ(platform::decodeJson<LauncherItem>(R"({"app":{"_0":"/A.app"},"note":3})"), app("/A.app"));
}

TEST(LauncherLayout, TolerantReading)
{
    // The slash and 1023 letters make 1024 characters, the longest path that is kept. One letter
    // more and it is dropped.
    std::string const long1024 = "/" + repeated("a", 1023);
    std::string const long1025 = "/" + repeated("a", 1024);
    // 1024 characters of two bytes each pass: the rule counts characters.
    std::string const wide1024 = "/" + repeated("\u00e9", 1023);
    struct Case {
        char const* name;
        std::string json;
        LauncherLayout expected;
    };
    // There are two grades of bad input. An item of the wrong shape empties the whole items list
    // but leaves hidden as it is, while a readable entry with an unusable path is dropped alone. A
    // folder goes only when none of its paths is usable, and one with a single usable path remains
    // a folder. The long folder name is a space and 49 letters, cut to the space and 39 letters.
    std::vector<Case> const cases {
        { "empty object", "{}", {} },
        { "nulls", R"({"items":null,"hidden":null})", {} },
        { "relative path", R"({"items":[{"app":{"_0":"Applications/A.app"}}]})", {} },
        { "climbing path", R"({"items":[{"app":{"_0":"/Applications/../A.app"}}]})", {} },
        { "1025 characters", R"({"items":[{"app":{"_0":")" + long1025 + R"("}}]})", {} },
        { "1024 characters", R"({"items":[{"app":{"_0":")" + long1024 + R"("}}]})", { { app(long1024) }, {} } },
        { "1024 wide characters", R"({"items":[{"app":{"_0":")" + wide1024 + R"("}}]})", { { app(wide1024) }, {} } },
        { "one bad item empties the list",
            R"({"items":[{"app":{"_0":"/A.app"}},{"app":{"_0":"/B.app"},"folder":{"_0":{"id":"x","name":"n","apps":["/C.app"]}}}],"hidden":["/H.app"]})",
            { {}, { "/H.app" } } },
        { "folder missing its name", R"({"items":[{"app":{"_0":"/A.app"}},{"folder":{"_0":{"id":"x","apps":["/C.app"]}}}]})", {} },
        { "item of the wrong type", R"({"items":[{"app":{"_0":"/A.app"}},3]})", {} },
        { "items not a list", R"({"items":{"app":{"_0":"/A.app"}},"hidden":["/H.app"]})", { {}, { "/H.app" } } },
        { "folder of invalid apps is dropped", R"({"items":[{"folder":{"_0":{"id":"x","name":"n","apps":["a","/../b"]}}},{"app":{"_0":"/A.app"}}]})", { { app("/A.app") }, {} } },
        { "folder keeps one valid app as a folder, duplicates and order",
            R"({"items":[{"folder":{"_0":{"id":"x","name":"n","apps":["/B.app","bad","/B.app"]}}},{"folder":{"_0":{"id":"y","name":"m","apps":["rel","/C.app"]}}}]})",
            { { folder("x", "n", { "/B.app", "/B.app" }), folder("y", "m", { "/C.app" }) }, {} } },
        { "folder name cut to 40 characters, not trimmed",
            R"({"items":[{"folder":{"_0":{"id":"x","name":" )" + repeated("n", 49) + R"(","apps":["/B.app"]}}}]})",
            { { folder("x", " " + repeated("n", 39), { "/B.app" }) }, {} } },
        { "hidden filtered", R"({"items":[],"hidden":["/A.app","B.app","/../C.app","/A.app"]})", { {}, { "/A.app", "/A.app" } } },
        { "hidden unreadable", R"({"hidden":["/A.app",4]})", {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.json), c.expected);
    }
    // Tolerance ends at the outermost value, which has to be an object.
    test::expectDecodingFailure<LauncherLayout>("[]");
    test::expectDecodingFailure<LauncherLayout>("3");
}

TEST(LauncherLayout, ReadingCapsBothListsAt2000)
{
    platform::Json items = platform::Json::array();
    platform::Json hidden = platform::Json::array();
    // One more than the cap of 2000, so the last entry kept is number 1999 and number 2000 is cut.
    for (int i = 0; i < 2001; ++i) {
        // The nested braces build {"app":{"_0":path}}, the stored form of an app item.
        items.push_back({ { "app", { { "_0", "/A" + std::to_string(i) + ".app" } } } });
        hidden.push_back("/H" + std::to_string(i) + ".app");
    }
    auto const layout = platform::decodeJsonValue<LauncherLayout>(platform::Json { { "items", items }, { "hidden", hidden } });
    ASSERT_EQ(layout.items.size(), 2000u);
    EXPECT_EQ(layout.items.back(), app("/A1999.app"));
    ASSERT_EQ(layout.hidden.size(), 2000u);
    EXPECT_EQ(layout.hidden.back(), "/H1999.app");
}

TEST(LauncherLayout, Merging)
{
    struct Case {
        char const* name;
        LauncherLayout layout;
        std::vector<std::string> installed;
        LauncherLayout expected;
    };
    // Installed apps that are neither placed nor hidden are appended in installed order, once
    // each. A folder is thinned to what is installed and not hidden: with /X, /B and /Y installed,
    // the folder of /A, /B and /C keeps only /B, so the app /B takes its place between /X and /Y.
    // A hidden path that isn't installed stays in the hidden list, so the app would not be
    // appended if it came back.
    std::vector<Case> const cases {
        { "empty with nothing installed", {}, {}, {} },
        { "nothing installed keeps hidden", { { app("/A"), folder("f", "n", { "/B", "/C" }) }, { "/H" } }, {}, { {}, { "/H" } } },
        { "new apps appended in installed order, once", { { app("/B") }, {} }, { "/C", "/A", "/B", "/C" }, { { app("/B"), app("/C"), app("/A") }, {} } },
        { "folder reduced to one app becomes that app in place",
            { { app("/X"), folder("f", "n", { "/A", "/B", "/C" }), app("/Y") }, {} }, { "/X", "/B", "/Y" },
            { { app("/X"), app("/B"), app("/Y") }, {} } },
        { "folder loses gone and hidden apps", { { folder("f", "n", { "/A", "/B", "/C", "/A" }) }, { "/C" } }, { "/A", "/B", "/C" },
            { { folder("f", "n", { "/A", "/B", "/A" }) }, { "/C" } } },
        { "folder with nothing left is dropped", { { folder("f", "n", { "/A", "/B" }), app("/C") }, {} }, { "/C" }, { { app("/C") }, {} } },
        { "hidden apps are neither kept nor appended", { { app("/A"), app("/H") }, { "/H", "/Gone" } }, { "/A", "/H", "/N" },
            { { app("/A"), app("/N") }, { "/H", "/Gone" } } },
        { "an app placed in a folder is not appended again", { { folder("f", "n", { "/A", "/B" }) }, {} }, { "/B", "/A" },
            { { folder("f", "n", { "/A", "/B" }) }, {} } },
        { "duplicates at the top level stay", { { app("/A"), app("/A") }, {} }, { "/A" }, { { app("/A"), app("/A") }, {} } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const before = c.layout;
        // Merging must leave its source alone, which the copy taken before the call proves.
        EXPECT_EQ(c.layout.merged(c.installed), c.expected);
        EXPECT_EQ(c.layout, before);
    }
}

TEST(LauncherLayout, MergingCapsItemsNotFolderApps)
{
    std::vector<std::string> installed;
    for (int i = 0; i < 2001; ++i)
        installed.push_back("/A" + std::to_string(i));
    // Starting from an empty layout, the cap cuts the end of the installed list, so the first 2000
    // apps win.
    auto const fresh = LauncherLayout {}.merged(installed);
    ASSERT_EQ(fresh.items.size(), 2000u);
    EXPECT_EQ(fresh.items.front(), app("/A0"));
    EXPECT_EQ(fresh.items.back(), app("/A1999"));

    // A folder of 1,500 apps counts as one item; the newcomers after it fill to the cap.
    std::vector<std::string> inFolder(installed.begin(), installed.begin() + 1500);
    // 2001 paths under /A and 2000 under /B, far more than the cap leaves room for.
    std::vector<std::string> more = installed;
    for (int i = 0; i < 2000; ++i)
        more.push_back("/B" + std::to_string(i));
    auto const merged = LauncherLayout { { folder("f", "n", inFolder) }, {} }.merged(more);
    ASSERT_EQ(merged.items.size(), 2000u);
    EXPECT_EQ(merged.items[0].apps().size(), 1500u);
    // The 1500 apps in the folder are not appended again, so the first newcomer is /A1500. The
    // folder, 501 apps from /A1500 to /A2000 and 1498 of the /B apps make up the 2000 items.
    EXPECT_EQ(merged.items[1], app("/A1500"));
}

TEST(LauncherLayout, Moving)
{
    struct Case {
        char const* id;
        // Signed, because positions below zero are accepted and mean the front.
        std::ptrdiff_t to;
        std::vector<std::string> order;
    };
    // The position is the one the item has afterwards, counted with the item already taken out.
    // Moving /B to 3 leaves /A, /C, /D, /E and inserts it before /E. Positions past the end mean
    // the end, and an unknown id or a path without its prefix changes nothing.
    for (auto const& c : std::vector<Case> {
             { "app:/A", 99, { "/B", "/C", "/D", "/E", "/A" } },
             { "app:/E", -3, { "/E", "/A", "/B", "/C", "/D" } },
             { "app:/B", 3, { "/A", "/C", "/D", "/B", "/E" } },
             { "app:/D", 1, { "/A", "/D", "/B", "/C", "/E" } },
             { "app:/Z", 0, { "/A", "/B", "/C", "/D", "/E" } },
             { "/A", 4, { "/A", "/B", "/C", "/D", "/E" } },
         }) {
        SCOPED_TRACE(std::string(c.id) + " to " + std::to_string(c.to));
        LauncherLayout layout { { app("/A"), app("/B"), app("/C"), app("/D"), app("/E") }, {} };
        layout.move(c.id, c.to);
        EXPECT_EQ(layout.allApps(), c.order);
    }
}

TEST(LauncherLayout, Dropping)
{
    LauncherLayout const start { { app("/X"), app("/A"), folder("F", "Folder", { "/P", "/Q" }), app("/Y") }, {} };
    // Drops that are refused: an item onto itself, a folder onto an app, and an unknown id on
    // either side. They return nothing and must leave the layout untouched.
    for (auto const& [dragged, target] : std::vector<std::pair<char const*, char const*>> {
             { "app:/X", "app:/X" }, { "folder:F", "app:/Y" }, { "app:/Nope", "app:/Y" }, { "app:/X", "app:/Nope" } }) {
        SCOPED_TRACE(std::string(dragged) + " onto " + target);
        auto layout = start;
        EXPECT_EQ(layout.drop(dragged, target, "New"), std::nullopt);
        EXPECT_EQ(layout, start);
    }

    auto layout = start;
    // Dropping one app onto another makes a folder in the target's place, with the target's app
    // first and the dragged one second. Taking /X from the front shifts that place from 3 to 2.
    auto const made = layout.drop("app:/X", "app:/Y", "");
    ASSERT_TRUE(made);
    // The new id is random, so only its shape can be checked: a UUID in upper case.
    EXPECT_TRUE(std::regex_match(*made, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_EQ(layout.items, (std::vector<LauncherItem> { app("/A"), folder("F", "Folder", { "/P", "/Q" }), folder(*made, "", { "/Y", "/X" }) }));
    // The returned id is bare and needs the prefix before it can be looked up.
    EXPECT_EQ(layout.index("folder:" + *made), 2u);

    layout = start;
    // Here the dragged app comes after its target, so the target's position 1 doesn't shift. The
    // name of 46 characters is cut to 40 and keeps its leading space, whereas rename() trims.
    auto const named = layout.drop("app:/Y", "app:/A", std::string(" ") + repeated("é", 45));
    ASSERT_TRUE(named);
    EXPECT_EQ(layout.index("folder:" + *named), 1u);
    EXPECT_EQ(layout.items[1].folderValue.name, " " + repeated("é", 39));
    EXPECT_EQ(layout.items[1].apps(), (std::vector<std::string> { "/A", "/Y" }));

    layout = start;
    // A drop onto an existing folder appends the app, returns that folder's id and ignores the
    // given name.
    EXPECT_EQ(layout.drop("app:/Y", "folder:F", "ignored"), "F");
    EXPECT_EQ(layout.items, (std::vector<LauncherItem> { app("/X"), app("/A"), folder("F", "Folder", { "/P", "/Q", "/Y" }) }));
    // A path already in the folder is appended again.
    layout.items.push_back(app("/P"));
    EXPECT_EQ(layout.drop("app:/P", "folder:F", ""), "F");
    EXPECT_EQ(layout.items[2].apps(), (std::vector<std::string> { "/P", "/Q", "/Y", "/P" }));
    // The dragged item leaves the top level even though its path was already in the folder: four
    // items become three.
    EXPECT_EQ(layout.items.size(), 3u);
}

TEST(LauncherLayout, FolderEdits)
{
    LauncherLayout const start { { app("/A"), folder("F", "Old", { "/P", "/Q", "/R" }), folder("G", "One", { "/S" }) }, {} };
    struct Case {
        char const* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*edit)(LauncherLayout&);
        std::vector<LauncherItem> items;
    };
    // takeOut() takes the path before the folder id and moveInFolder() the folder id before the
    // path, and both are text, so swapped arguments would still compile. Taking /P out of F leaves
    // two apps and the folder stays. Taking /R out next leaves only /Q, which replaces the folder
    // at position 1. Taking the sole app out of G leaves an empty folder instead. Renaming trims
    // blanks at both ends, and a name of nothing but blanks changes nothing.
    std::vector<Case> const cases {
        { "take out to the front", [](LauncherLayout& l) { l.takeOut("/Q", "F", -1); },
            { app("/Q"), app("/A"), folder("F", "Old", { "/P", "/R" }), folder("G", "One", { "/S" }) } },
        { "take out leaving one app", [](LauncherLayout& l) { l.takeOut("/P", "F", 9); l.takeOut("/R", "F", 9); },
            { app("/A"), app("/Q"), folder("G", "One", { "/S" }), app("/P"), app("/R") } },
        { "take out of a one-app folder leaves it empty", [](LauncherLayout& l) { l.takeOut("/S", "G", 0); },
            { app("/S"), app("/A"), folder("F", "Old", { "/P", "/Q", "/R" }), folder("G", "One", {}) } },
        { "take out names nothing", [](LauncherLayout& l) { l.takeOut("/A", "F", 0); l.takeOut("/P", "folder:F", 0); l.takeOut("/P", "Z", 0); },
            start.items },
        { "move in folder", [](LauncherLayout& l) { l.moveInFolder("F", "/P", 99); },
            { app("/A"), folder("F", "Old", { "/Q", "/R", "/P" }), folder("G", "One", { "/S" }) } },
        { "move in folder to the front", [](LauncherLayout& l) { l.moveInFolder("F", "/R", -4); },
            { app("/A"), folder("F", "Old", { "/R", "/P", "/Q" }), folder("G", "One", { "/S" }) } },
        { "move in folder names nothing", [](LauncherLayout& l) { l.moveInFolder("F", "/S", 0); l.moveInFolder("A", "/P", 0); }, start.items },
        { "rename trims", [](LauncherLayout& l) { l.rename("F", "  Games\n"); },
            { app("/A"), folder("F", "Games", { "/P", "/Q", "/R" }), folder("G", "One", { "/S" }) } },
        { "rename to blanks keeps the name", [](LauncherLayout& l) { l.rename("F", " \t\n "); }, start.items },
        { "rename cuts to 40", [](LauncherLayout& l) { l.rename("G", repeated("x", 41)); },
            { app("/A"), folder("F", "Old", { "/P", "/Q", "/R" }), folder("G", repeated("x", 40), { "/S" }) } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = start;
        c.edit(layout);
        EXPECT_EQ(layout.items, c.items);
    }
}

TEST(LauncherLayout, HidingAndUnhiding)
{
    // One folder for each outcome of hiding /A: F is left with one app and becomes it, G keeps two
    // and stays a folder though /A was in it twice, and H is left with none and goes.
    LauncherLayout layout { { app("/A"), folder("F", "n", { "/A", "/B" }), folder("G", "m", { "/A", "/C", "/A", "/D" }), folder("H", "o", { "/A", "/A" }) }, { "/Z" } };
    layout.hide("/A");
    LauncherLayout const expected { { app("/B"), folder("G", "m", { "/C", "/D" }) }, { "/Z", "/A" } };
    EXPECT_EQ(layout, expected);
    // Hiding a path again must not list it twice.
    layout.hide("/A");
    EXPECT_EQ(layout, expected);
    // A path that is placed nowhere is still recorded as hidden.
    layout.hide("/Nowhere");
    EXPECT_EQ(layout.hidden, (std::vector<std::string> { "/Z", "/A", "/Nowhere" }));

    // Unhiding only takes the path off the hidden list. Its old places are not remembered, so the
    // app is absent from the items until the next merge appends it at the end.
    layout.unhide("/A");
    EXPECT_EQ(layout.hidden, (std::vector<std::string> { "/Z", "/Nowhere" }));
    EXPECT_EQ(layout.items, expected.items);
    EXPECT_EQ(layout.merged({ "/A", "/B", "/C", "/D" }).items, (std::vector<LauncherItem> { app("/B"), folder("G", "m", { "/C", "/D" }), app("/A") }));
}
