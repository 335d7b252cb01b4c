/*
 * Checks the edits a person makes to the Dock row: keeping, moving, inserting and removing tiles.
 * An edit takes the kept apps and widget slots as two lists and returns both anew. A slot's index
 * is a place in the row of apps and widgets together, counted after the Finder, so shifting one
 * tile can change the index of another. Moves and insertions also take the row as shown, because
 * their drop positions count its tiles, Finder included. The last tests cover the normalising of
 * slot indexes and the keys that identify tiles.
 */
#include "TavraKit/TavrasDockItems.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Kind = TavrasDockItem::Kind;
using Case = Kind::Case;
using Apps = std::vector<TavrasDockApp>;
using Slots = std::vector<TavrasDockWidgetSlot>;

namespace {

TavrasDockApp app(std::string const& name, std::optional<std::string> id = "")
{
    // An identifier that is present but empty is replaced, so app("A") becomes com.example.A at
    // /Applications/A.app. A nullopt is passed through, for an app without an identifier.
    return { id && id->empty() ? std::optional<std::string>("com.example." + name) : id, "/Applications/" + name + ".app" };
}

TavrasDockApp const A = app("A");
TavrasDockApp const B = app("B");
TavrasDockApp const C = app("C");
TavrasDockApp const finder { "com.apple.finder", "/System/Library/CoreServices/Finder.app" };

// Builds the row the way the Dock shows it, with everything but apps, widgets and running apps
// left empty. The edits are thus tested against indexes from TavrasDockItems::items and not
// against a row made up by hand.
std::vector<TavrasDockItem> shownRow(Apps const& apps, Slots const& widgets, std::vector<TavrasDockRunningApp> const& running = {})
{
    return TavrasDockItems::items(apps, running, {}, 3, widgets, {}, {}, {}, {}, std::nullopt, false);
}

// Finds the nth tile of a kind, counting from 0. Returns the row's size when there is none, so
// callers that use the result as an index must ask for a tile that exists.
std::size_t indexOf(std::vector<TavrasDockItem> const& row, Case kase, int nth = 0)
{
    for (std::size_t i = 0; i < row.size(); ++i) {
        // nth goes down only on a tile of the right kind, because && skips the right side for the
        // others.
        if (row[i].kind.kase == kase && nth-- == 0)
            return i;
    }
    return row.size();
}

// Takes the row by value, so the caller's row stays whole.
std::vector<TavrasDockItem> without(std::vector<TavrasDockItem> row, TavrasDockItem const& tile)
{
    std::erase(row, tile);
    return row;
}

}

TEST(TavrasDockEdits, KeepingAtAPlace)
{
    struct Row {
        char const* name;
        TavrasDockApp app;
        std::optional<int> at;
        Apps expected;
    };
    // Places outside the row are clamped, not refused. What is refused leaves the list as it was:
    // paths that are not absolute or do not end in .app in lower case, the Finder, and apps
    // already kept. An app counts as kept when its identifier matches in any case, even at another
    // path. One without an identifier is matched by path, ignoring case and a trailing slash.
    Row const rows[] = {
        { "at -3 goes to the front", C, -3, { C, A, B } },
        { "beyond the end goes to the end", C, 9, { A, B, C } },
        { "no place goes to the end", C, std::nullopt, { A, B, C } },
        { "in the middle", C, 1, { A, C, B } },
        { "not an app bundle", { "x", "/Applications/C.dmg" }, 0, { A, B } },
        { "upper-case suffix", { "x", "/Applications/C.APP" }, 0, { A, B } },
        { "relative path", { "x", "Applications/C.app" }, 0, { A, B } },
        { "the Finder", finder, 0, { A, B } },
        { "kept under another case", { "COM.EXAMPLE.A", "/Elsewhere/A.app" }, 0, { A, B } },
        { "kept at the same path without an identifier", { std::nullopt, "/applications/b.app/" }, 0, { A, B } },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TavrasDockItems::keeping(Apps { A, B }, row.app, row.at), row.expected);
    }
}

TEST(TavrasDockEdits, KeepingInTheKeptRow)
{
    // The slot "bad" has a span of 9, which is invalid, and w's index of 7 lies beyond the row.
    // Both show whether a call normalises.
    Slots const slots { { "w", "clock", 1, 7 }, { "bad", "clock", 9, 0 } };
    // Already kept: exactly what was given, Finder and the invalid slot included.
    EXPECT_EQ(TavrasDockItems::keeping(A, Apps { finder, A }, slots), (TavrasDockItems::KeptLists { { finder, A }, slots }));
    // New: normalised, the app after the widget at the end.
    EXPECT_EQ(TavrasDockItems::keeping(C, Apps { finder, A, B }, slots), (TavrasDockItems::KeptLists { { A, B, C }, { { "w", "clock", 1, 2 } } }));
}

TEST(TavrasDockEdits, MovingTiles)
{
    Slots const slots { { "W", "clock", 1, 1 } };
    // Neither R nor S is among the kept apps, so both appear as running tiles. S has a path that
    // is no app bundle and serves as the tile that can't be kept.
    auto const shown = shownRow({ A, B }, slots, { { "com.example.R", "/x/R.app", 5, false }, { "com.example.S", "/x/S.dmg", 6, false } });
    auto const tileA = shown[indexOf(shown, Case::pinned, 0)];
    auto const tileB = shown[indexOf(shown, Case::pinned, 1)];
    auto const tileW = shown[indexOf(shown, Case::widget)];
    auto const running = shown[indexOf(shown, Case::running, 0)];
    auto const notABundle = shown[indexOf(shown, Case::running, 1)];
    // Drop indexes count the row with the dragged tile already taken out, so the Trash has to be
    // looked up in that shorter row.
    auto const trashIndex = [&](TavrasDockItem const& dragged) { return static_cast<int>(indexOf(without(shown, dragged), Case::trash)); };
    // The folder and the window are made by hand and are not in `shown`: a dragged tile need not
    // come from the row.
    auto const folder = TavrasDockItem::make(Kind::folder(0), {}, "/Users/me/Documents");
    auto const window = TavrasDockItem::make(Kind::minimized(0), {}, "/x/M.app", 8, {}, "Doc");

    struct Row {
        char const* name;
        Apps apps;
        TavrasDockItem dragged;
        int to;
        TavrasDockItems::KeptLists expected;
    };
    // Worked through for "B before A": without B the row starts Finder, A, W, so index 1 puts B in
    // front of A. The places are then B 0, A 1 and W 2, and the slot's index changes from 1 to 2
    // though W itself was not dragged.
    Row const rows[] = {
        { "B before A", { A, B }, tileB, 1, { { B, A }, { { "W", "clock", 1, 2 } } } },
        { "A onto the Trash goes last", { A, B }, tileA, trashIndex(tileA), { { B, A }, { { "W", "clock", 1, 0 } } } },
        { "W to the front", { A, B }, tileW, 1, { { A, B }, { { "W", "clock", 1, 0 } } } },
        { "a drop index past the end", { A, B }, tileA, 99, { { B, A }, { { "W", "clock", 1, 0 } } } },
        { "a running app before W is kept there", { A, B }, running, 2, { { A, { "com.example.R", "/x/R.app" }, B }, { { "W", "clock", 1, 2 } } } },
        { "a running app that is no bundle", { A, B }, notABundle, 2, { { A, B }, slots } },
        { "a folder changes nothing, not even normalising", { finder, A, B }, folder, 1, { { finder, A, B }, slots } },
        { "a minimised window keeps its app without an identifier", { A, B }, window, 1, { { { std::nullopt, "/x/M.app" }, A, B }, { { "W", "clock", 1, 2 } } } },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TavrasDockItems::moving(row.apps, slots, shown, row.dragged, row.to), row.expected);
    }
}

TEST(TavrasDockEdits, InsertingWidgets)
{
    Slots const slots { { "W", "clock", 1, 1 } };
    auto const shown = shownRow({ A, B }, slots);
    struct Row {
        char const* name;
        TavrasDockWidgetSlot slot;
        int at;
        TavrasDockItems::KeptLists expected;
    };
    // The index inside the given slot is ignored and worked out from the drop: N arrives with 40
    // and, dropped before B, gets 2, after A at 0 and W at 1. When the id is already there, the
    // old tile is taken out before counting, so 3 means the divider and W lands after B, at 2.
    Row const rows[] = {
        // The row is Finder, A, W, B, divider, Trash; without W's own tiles
        // Finder, A, B, divider, Trash.
        { "a new slot before B", { "N", "battery", 2, 40 }, 3, { { A, B }, { { "W", "clock", 1, 1 }, { "N", "battery", 2, 2 } } } },
        { "the same id moves with its new kind and span", { "W", "notes", 3, 0 }, 3, { { A, B }, { { "W", "notes", 3, 2 } } } },
        { "on the Finder: it has no place, so after the last tile's place", { "N", "battery", 1, 0 }, 0, { { A, B }, { { "W", "clock", 1, 1 }, { "N", "battery", 1, 3 } } } },
        { "a span of 5 changes nothing", { "N", "battery", 5, 0 }, 1, { { A, B }, slots } },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TavrasDockItems::inserting(row.slot, { A, B }, slots, shown, row.at), row.expected);
    }
}

TEST(TavrasDockEdits, RemovingApps)
{
    // A second copy of A with the same identifier at another path, so that removal by path and
    // removal by identifier give different results.
    auto const copy = TavrasDockApp { "com.example.A", "/Volumes/Work/A.app" };
    Slots const slots { { "W", "clock", 1, 30 } };
    struct Row {
        char const* name;
        std::optional<std::string> bundleID;
        std::optional<std::string> path;
        Apps expected;
    };
    // The path is tried first, ignoring case and a trailing slash, and takes out just the app at
    // that place. Only when no kept app sits there does the identifier decide, and then every copy
    // goes. A path that matches nothing, with no identifier beside it, changes no app.
    Row const rows[] = {
        { "by path removes only that copy", "com.example.A", "/volumes/work/A.app/", { A, B } },
        { "by identifier alone removes both copies", "COM.EXAMPLE.A", std::nullopt, { B } },
        { "by a path no app sits at falls back to the identifier", "com.example.a", "/Other/A.app", { B } },
        { "neither removes nothing", std::nullopt, std::nullopt, { A, copy, B } },
        { "a path alone that is not kept removes nothing", std::nullopt, "/Other/A.app", { A, copy, B } },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        auto const result = TavrasDockItems::removing({ finder, A, copy, B }, slots, row.bundleID, row.path);
        // The Finder is left out of each result, even where nothing was removed.
        EXPECT_EQ(result.apps, row.expected);
        // Normalised every time.
        EXPECT_EQ(result.widgets, (Slots { { "W", "clock", 1, static_cast<int>(row.expected.size()) } }));
    }
}

TEST(TavrasDockEdits, NormalisedSlotIndexesArePlaces)
{
    // The result is sorted by place. z takes 0, the three apps take 1 to 3, and x, which asked for
    // 40, gets 4.
    EXPECT_EQ(TavrasDockItems::normalized(Slots { { "x", "k", 1, 40 }, { "y", "", 1, 0 }, { "z", "k", 1, 0 } }, Apps { A, B, C }),
        (Slots { { "z", "k", 1, 0 }, { "x", "k", 1, 4 } }));
}

TEST(TavrasDockEdits, TileKeys)
{
    // The second running app has neither identifier nor path, and "/D/" is the downloads folder
    // "/D" with a trailing slash.
    auto const shown = TavrasDockItems::items({ A, { std::nullopt, "/x/N.app" } }, { { "com.example.R", std::nullopt, 4, false }, { std::nullopt, std::nullopt, 5, false } }, {}, 3,
        { { "w1", "clock", 1, 9 } }, { { 12, "Doc", std::nullopt } }, { "/F", "/D/" }, { "/f.txt" }, { "https://x.org" }, "/D", false);
    // An app's key uses its path first, then its identifier, then its process number: A is keyed
    // by path, R by identifier and the nameless one as app-5. The folder that matches the
    // downloads path gets the fixed key "downloads" in place of a folder key. Dividers are
    // numbered from 1, minimised windows from 0.
    std::vector<std::string> const expected { "app-/System/Library/CoreServices/Finder.app", "app-/Applications/A.app", "app-/x/N.app", "widget-w1", "divider-1",
        "app-com.example.R", "app-5", "divider-2", "folder-/F", "downloads", "file-/f.txt", "link-https://x.org", "minimized-12-0", "trash" };
    EXPECT_EQ(TavrasDockItems::keys(shown), expected);
    // Tiles with no details still get a key, with 0 for a missing number and nothing for a missing
    // path. The index in minimized(3) is the last part of its key.
    EXPECT_EQ(TavrasDockItems::keys({ TavrasDockItem::make(Kind::of(Case::recent)), TavrasDockItem::make(Kind::folder(0)), TavrasDockItem::make(Kind::minimized(3)) }),
        (std::vector<std::string> { "app-0", "folder-", "minimized-0-3" }));
}
