/*
 * Checks the context menus of the Dock's tiles: their entries and actions, the lookup keys of
 * their titles, and where a menu opens. A tile goes through entries(), which returns a tree, and
 * describe() flattens that tree into text lines so that a whole menu can be compared at once.
 * Actions don't appear in that text, so a separate test reaches them by index. The title tests
 * walk the same trees, which ties the key table to the titles the menus really produce.
 */
#include "TavraKit/DockMenuModel.hpp"
#include "TavraKit/DockMenuPlacement.hpp"
#include "TavraKit/DockMenuTitles.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace tavras;
using namespace tavras::DockMenuModel;
using Lines = std::vector<std::string>;

namespace {

// One line per entry: a submenu's entries indented under it; an item's title
// with "✓" when checked, "(off)" when disabled and "(alt)" when alternate.
void describe(std::vector<Entry> const& entries, std::string const& indent, Lines& lines)
{
    // The order of the lines is the order of the entries, so a moved entry fails the comparison
    // just as a missing one does.
    for (auto const& entry : entries) {
        switch (entry.kind) {
        case Entry::Kind::item: {
            std::string line = indent + entry.item.title;
            // The marks are added in a set order, checked, then off, then alternate; expected
            // strings with several marks must follow it.
            if (entry.item.checked)
                line += " \u2713";
            if (!entry.item.enabled)
                line += " (off)";
            if (entry.item.alternate)
                line += " (alt)";
            lines.push_back(line);
            break;
        }
        case Entry::Kind::header:
            lines.push_back(indent + "# " + entry.title);
            break;
        case Entry::Kind::submenu:
            lines.push_back(indent + entry.title + " >");
            // A submenu's title line comes first and its entries follow two spaces deeper, so
            // nesting of any depth stays readable in the expected lines.
            describe(entry.entries, indent + "  ", lines);
            break;
        case Entry::Kind::separator:
            lines.push_back(indent + "---");
            break;
        // This kind and the next stand for a place in the menu and carry no title to print, hence
        // the bracketed markers.
        case Entry::Kind::windows:
            lines.push_back(indent + "[windows]");
            break;
        case Entry::Kind::tavras:
            lines.push_back(indent + "[tavras]");
            break;
        }
    }
}

// Starts the recursion with an empty indent, so top-level entries begin at the first column.
Lines describe(Tile const& tile)
{
    Lines lines;
    describe(entries(tile), "", lines);
    return lines;
}

}

TEST(DockMenuModel, MenusOfEveryTile)
{
    // The three choices differ in position within their sections, so a check mark set in the wrong
    // section or on the wrong line shows up.
    DockStackOptions::Resolved const shown { DockStackOptions::Display::folder, DockStackOptions::Sort::dateAdded, dock::StackStyle::list };
    struct Case {
        char const* name;
        Tile tile;
        Lines expected;
    };
    // The four flags of ofApp are, in order, running, hidden, kept in the Dock and opened at
    // login. Being kept shows in two ways: an app that isn't running gets "Remove from Dock", a
    // running one gets "Keep in Dock" with a check mark. For the background, the first two flags
    // are hiding and magnification, and the title names the change, not the state: hiding on gives
    // "Turn Hiding Off".
    Case const cases[] = {
        { "kept app not running", Tile::ofApp({ false, false, true, true }),
            { "Options >", "  Remove from Dock", "  Open at Login \u2713", "  Show in Finder", "  ---", "  [tavras]", "---", "Open" } },
        { "neither kept nor running", Tile::ofApp({ false, false, false, false }),
            { "Options >", "  Keep in Dock", "  Open at Login", "  Show in Finder", "  ---", "  [tavras]", "---", "Open" } },
        { "kept running app", Tile::ofApp({ true, false, true, false }),
            { "[windows]", "---", "Options >", "  Keep in Dock \u2713", "  Open at Login", "  Show in Finder", "  ---", "  [tavras]", "---", "Show All Windows", "Hide",
                "Quit", "Force Quit (alt)" } },
        { "running hidden app", Tile::ofApp({ true, true, false, false }),
            { "[windows]", "---", "Options >", "  Keep in Dock", "  Open at Login", "  Show in Finder", "  ---", "  [tavras]", "---", "Show All Windows", "Show", "Quit",
                "Force Quit (alt)" } },
        { "Finder", Tile::finder(false), { "[windows]", "---", "Options >", "  [tavras]", "---", "Show All Windows", "Hide" } },
        { "hidden Finder", Tile::finder(true), { "[windows]", "---", "Options >", "  [tavras]", "---", "Show All Windows", "Show" } },
        { "stack", Tile::stack("Downloads", shown),
            { "# Sort by", "Name", "Date Added \u2713", "Date Modified", "Date Created", "Kind", "---", "# Display as", "Folder \u2713", "Stack", "---", "# View content as", "Fan",
                "Grid", "List \u2713", "Automatic", "---", "Options >", "  Remove from Dock", "  Show in Finder", "---", "Open \u201CDownloads\u201D" } },
        { "empty Trash", Tile::trash(false), { "Open", "Empty Trash (off)" } },
        { "full Trash", Tile::trash(true), { "Open", "Empty Trash" } },
        { "background", Tile::ofBackground({ true, false, DockPosition::right, dock::MinimizeEffect::scale }),
            { "Turn Hiding Off", "Turn Magnification On", "---", "Position on Screen >", "  Left", "  Bottom", "  Right \u2713", "Minimize Using >", "  Genie Effect",
                "  Scale Effect \u2713", "---", "Dock Settings\u2026", "---", "Add Widget\u2026", "[tavras]" } },
        { "background, other states", Tile::ofBackground({ false, true, DockPosition::bottom, dock::MinimizeEffect::genie }),
            { "Turn Hiding On", "Turn Magnification Off", "---", "Position on Screen >", "  Left", "  Bottom \u2713", "  Right", "Minimize Using >", "  Genie Effect \u2713",
                "  Scale Effect", "---", "Dock Settings\u2026", "---", "Add Widget\u2026", "[tavras]" } },
        { "file", Tile::of(Tile::Kind::file), { "Options >", "  Remove from Dock", "  Show in Finder", "---", "Open" } },
        { "link", Tile::of(Tile::Kind::link), { "Options >", "  Remove from Dock", "---", "Open" } },
        { "minimised window", Tile::of(Tile::Kind::minimized), { "Show" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(c.tile), c.expected);
    }
}

TEST(DockMenuModel, ItemsCarryTheirActions)
{
    using K = Action::Kind;
    // The indices count headers and separators too. Sort by is 0 and its choices 1 to 5, a
    // separator is 6, Display as is 7, View content as is 11 and Options is 17. An entry added to
    // the menu shifts every index after it.
    auto const stack = entries(Tile::stack("Work", {}));
    EXPECT_EQ(stack[2].item.action, Action::sortBy(DockStackOptions::Sort::dateAdded));
    EXPECT_EQ(stack[8].item.action, Action::displayAs(DockStackOptions::Display::folder));
    EXPECT_EQ(stack[12].item.action, Action::viewAs(dock::StackStyle::fan));
    EXPECT_EQ(stack[17].entries[0].item.action, Action::of(K::removeFromDock));
    EXPECT_EQ(stack.back().item.action, Action::of(K::open));

    auto const background = entries(Tile::ofBackground({}));
    EXPECT_EQ(background[0].item.action, Action::of(K::toggleHiding));
    // Index 3 is the position submenu, whose entries run left, bottom, right; index 4 is the
    // minimise submenu with genie before scale.
    EXPECT_EQ(background[3].entries[2].item.action, Action::moveTo(DockPosition::right));
    EXPECT_EQ(background[4].entries[1].item.action, Action::minimizeUsing(dock::MinimizeEffect::scale));
    EXPECT_EQ(background[6].item.action, Action::of(K::dockSettings));
    EXPECT_EQ(background[8].item.action, Action::of(K::addWidget));

    auto const running = entries(Tile::ofApp({ true, false, false, false }));
    // A running app's menu starts with the window list and a separator, which puts Options at
    // index 2.
    EXPECT_EQ(running[2].entries[0].item.action, Action::of(K::keepInDock));
    EXPECT_EQ(running.back().item.action, Action::of(K::forceQuit));
    EXPECT_EQ(entries(Tile::trash(true))[1].item.action, Action::of(K::emptyTrash));
}

TEST(DockMenuTitles, KeysAndOpenedNames)
{
    // Pins the size of the table, so adding or removing a title means changing this number as
    // well.
    EXPECT_EQ(DockMenuTitles::keys().size(), 38u);
    struct Case {
        char const* title;
        std::optional<std::string_view> key;
    };
    // The lookup is exact: three dots don't match the ellipsis character, and a small first letter
    // doesn't match a capital.
    Case const cases[] = {
        { "Folder", "DISPLAY_AS_FOLDER" },
        { "View content as", "SHOW_AS" },
        { "Turn Magnification Off", "TURN_MAG_OFF" },
        { "Dock Settings\u2026", "DOCK_SETTINGS" },
        { "Dock Settings...", std::nullopt },
        { "Add Widget\u2026", std::nullopt },
        { "folder", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(DockMenuTitles::key(c.title), c.key);
    }
    // Every title the menus show has a key, but "Add Widget…" and the open item.
    std::function<void(std::vector<Entry> const&)> const check = [&](std::vector<Entry> const& menu) {
        for (auto const& entry : menu) {
            // An item keeps its title inside its item part, while headers and submenus keep theirs
            // on the entry itself.
            auto const& title = entry.kind == Entry::Kind::item ? entry.item.title : entry.title;
            // Entries without a title, such as separators, have nothing to look up. The item that
            // opens a stack contains the user's folder name, so it can't have a constant key;
            // openNamedKey and nameOpened() serve it instead.
            if (!title.empty() && title != "Add Widget\u2026" && !title.starts_with("Open \u201C")) {
                EXPECT_TRUE(DockMenuTitles::key(title)) << title;
            }
            // Recursing without looking at the kind is enough, since an entry with no entries of
            // its own ends the walk. The call by name is why the lambda is held in a
            // std::function.
            check(entry.entries);
        }
    };
    // The states are picked for the titles they bring: the hidden Finder, for one, adds "Show"
    // where the running app has "Hide".
    for (auto const& tile : { Tile::ofApp({ true, false, true, true }), Tile::ofApp({}), Tile::stack("x", {}), Tile::ofBackground({}), Tile::trash(true), Tile::finder(true) })
        check(entries(tile));
    EXPECT_EQ(DockMenuTitles::openNamedKey, "OPEN_FILENAME");

    struct Named {
        char const* title;
        std::optional<std::string> name;
    };
    // Just the outer pair of curly quotation marks is removed, so a name that itself consists of
    // such marks survives. An empty name, straight quotes or a missing closing mark give no name.
    Named const named[] = {
        { "Open \u201CDownloads\u201D", "Downloads" },
        { "Open \u201C\u201C\u201D\u201D", "\u201C\u201D" },
        { "Open \u201C\u201D", std::nullopt },
        { "Open Downloads", std::nullopt },
        { "Open \"Downloads\"", std::nullopt },
        { "Open \u201CDownloads", std::nullopt },
        { "Open \u201C", std::nullopt },
        // A combining mark joins the quotation mark into one character.
        { "Open \u201C\u0301x\u201D", std::nullopt },
    };
    for (auto const& c : named) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(DockMenuTitles::nameOpened(c.title), c.name);
    }
    // Closes the circle: the name put into the title by the menu comes back out of it unchanged.
    EXPECT_EQ(DockMenuTitles::nameOpened(entries(Tile::stack("Downloads", {})).back().item.title), "Downloads");
}

TEST(DockMenuPlacement, BesideTheTile)
{
    struct Case {
        DockOrientation edge;
        platform::Point expected;
    };
    // The tile spans x 300 to 364 and y 0 to 64, the menu is 200 wide and 100 high, and y grows
    // upwards. At the bottom the menu is centred, 332 - 100 = 232, with its top at 64 + 8 + 100 =
    // 172. On the left it starts at 364 + 8 = 372, on the right at 300 - 8 - 200 = 92, and both
    // have their top at 32 + 50 = 82.
    Case const cases[] = {
        { DockOrientation::bottom, { 232, 172 } },
        { DockOrientation::left, { 372, 82 } },
        { DockOrientation::right, { 92, 82 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(platform::rawValue(c.edge));
        EXPECT_EQ(DockMenuPlacement::topLeft({ 300, 0, 64, 64 }, 200, 100, c.edge), c.expected);
    }
}
