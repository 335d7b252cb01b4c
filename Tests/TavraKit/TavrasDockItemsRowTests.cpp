/*
 * Checks the row of tiles that TavrasDockItems::items builds from apps, processes, widgets,
 * folders, files, links and windows. A test fills a Facts value, row() passes its fields to items,
 * and describe turns the tiles into short texts, so that an expected row reads as a list of
 * strings. One test makes directories and a symbolic link on disk, because links resolve only
 * where the path exists. The last test leaves the row aside and checks how ended processes are
 * taken out of the running list.
 */
#include "TavraKit/TavrasDockItems.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tavras;
using Case = TavrasDockItem::Kind::Case;

namespace {

// One tile in a short text: kind, payload, path or bundle identifier, pid.
std::string describe(TavrasDockItem const& tile)
{
    // A kept app at index 0 with the path /Applications/A.app and pid 40 becomes pinned0:A.app#40.
    // An unexpected pid or title on such a tile therefore changes the text and fails the
    // comparison.
    std::string text;
    switch (tile.kind.kase) {
    case Case::pinned: text = "pinned" + std::to_string(tile.kind.index); break;
    case Case::widget: text = "widget:" + tile.kind.id + "@" + std::to_string(tile.kind.index) + "x" + std::to_string(tile.span); break;
    case Case::minimized: text = "minimized" + std::to_string(tile.kind.index); break;
    case Case::folder: text = "folder" + std::to_string(tile.kind.index); break;
    case Case::file: text = "file" + std::to_string(tile.kind.index); break;
    case Case::link: text = "link" + std::to_string(tile.kind.index); break;
    case Case::finder: text = "finder"; break;
    case Case::running: text = "running"; break;
    case Case::recent: text = "recent"; break;
    // Returns at once, so a path or pid on a divider would not show in the text; the same holds
    // for the trash.
    case Case::divider: return "|";
    case Case::downloads: text = "downloads"; break;
    case Case::trash: return "trash";
    }
    // The Finder's path and identifier are left out, so expected rows say finder or finder#7
    // whatever location the tile carries.
    if (tile.kind.kase != Case::finder) {
        if (tile.path) {
            // filename() is empty for a path that ends in a slash, so the slash comes off first.
            // It is put back when the tile's own path had one: /Users/me/downloads/ gives
            // downloads/, which shows that the tile kept its path as given.
            auto const path = TavrasDockApp::normalized(*tile.path);
            text += ":" + std::filesystem::path(path).filename().string() + (path.size() < tile.path->size() ? "/" : "");
        }
        else if (tile.bundleID)
            text += ":" + *tile.bundleID;
    }
    if (tile.pid)
        text += "#" + std::to_string(*tile.pid);
    if (tile.title)
        text += "'" + *tile.title + "'";
    return text;
}

std::vector<std::string> describe(std::vector<TavrasDockItem> const& row)
{
    std::vector<std::string> texts;
    for (auto const& tile : row)
        texts.push_back(describe(tile));
    return texts;
}

TavrasDockApp app(std::string name, std::optional<std::string> id = std::nullopt)
{
    return { id ? id : std::optional<std::string>("com.example." + name), "/Applications/" + name + ".app" };
}

TavrasDockRunningApp process(std::int32_t pid, std::optional<std::string> id, std::optional<std::string> path)
{
    return { std::move(id), std::move(path), pid, false };
}

// The lists start out empty, so a case names only what it is about. Designated initialisers must
// follow the order of declaration, so moving a field here breaks cases that set several.
struct Facts {
    std::vector<TavrasDockApp> pinned {};
    std::vector<TavrasDockRunningApp> running {};
    std::vector<TavrasDockApp> recents {};
    // The case with seven recents relies on this default being 3: S, T and U show, V does not.
    int recentCount = TavrasDockItems::standardRecentCount;
    std::vector<TavrasDockWidgetSlot> widgets {};
    std::vector<TavrasDockMinimizedWindow> minimized {};
    std::vector<std::string> folders {};
    std::vector<std::string> files {};
    std::vector<std::string> links {};
    std::optional<std::string> downloads {};
    bool onlyOpen = false;

    std::vector<std::string> row() const
    {
        // The arguments go by position, and folders, files and links share one type, so a swap
        // would compile and show up only in the texts.
        return describe(TavrasDockItems::items(pinned, running, recents, recentCount, widgets, minimized, folders, files, links, downloads, onlyOpen));
    }
};

using Texts = std::vector<std::string>;

}

TEST(TavrasDockRow, BuildsTheRowInItsFixedOrder)
{
    auto const finderApp = TavrasDockApp { std::nullopt, "/System/Library/CoreServices/Finder.app/" };
    // Identifiers decide whether two apps are the same when both have one, otherwise paths do. So
    // a kept app with another identifier stays even at the Finder's path, while /x/B.app and
    // /X/b.app/ without identifiers count as one. Pid 9 has neither, matches nothing and shows.
    struct Row {
        char const* name;
        Facts facts;
        Texts expected;
    };
    // Between the kept part and the last divider stand the processes that are not kept, then
    // recents. They get a divider of their own, except when the recent count is 0 or only open
    // apps show. Recents are filtered before they are counted: of A, R, Finder, S, T, U, V the
    // first three drop out as kept, running and Finder, and S, T, U fill the count of 3.
    Row const rows[] = {
        { "empty", {}, { "finder", "|", "trash" } },
        { "kept Finder by identifier in other case is dropped",
            { .pinned = { app("Finder", "COM.APPLE.FINDER"), app("A") } }, { "finder", "pinned0:A.app", "|", "trash" } },
        { "kept Finder by path without identifier is dropped", { .pinned = { finderApp, app("A") } }, { "finder", "pinned0:A.app", "|", "trash" } },
        { "another identifier at the Finder's path stays",
            { .pinned = { { "com.example.other", "/System/Library/CoreServices/Finder.app" } } }, { "finder", "pinned0:Finder.app", "|", "trash" } },
        { "the Finder's pid is its first process",
            { .running = { process(7, "com.apple.finder", std::nullopt), process(8, "com.apple.finder", std::nullopt) } }, { "finder#7", "|", "trash" } },
        { "kept and running in other case shows once with the pid",
            { .pinned = { app("A") }, .running = { process(40, "COM.EXAMPLE.A", "/Elsewhere/A.app") } }, { "finder", "pinned0:A.app#40", "|", "trash" } },
        { "two processes of one app that is not kept",
            { .running = { process(5, "com.example.b", "/x/B.app"), process(6, "com.example.B", "/y/B.app") } }, { "finder", "|", "running:B.app#5", "|", "trash" } },
        { "without identifiers an app repeats by canonical path",
            { .running = { process(5, std::nullopt, "/x/B.app"), process(6, std::nullopt, "/X/b.app/"), process(7, std::nullopt, std::nullopt) } },
            { "finder", "|", "running:B.app#5", "running#7", "|", "trash" } },
        { "an earlier app without a path never repeats by path",
            { .running = { process(5, "com.example.b", std::nullopt), process(6, std::nullopt, "/x/B.app") } },
            { "finder", "|", "running:com.example.b#5", "running:B.app#6", "|", "trash" } },
        { "a process with neither identifier nor path always shows",
            { .pinned = { app("A") }, .running = { process(9, std::nullopt, std::nullopt) } }, { "finder", "pinned0:A.app", "|", "running#9", "|", "trash" } },
        { "the same app kept twice at one path",
            { .pinned = { app("A"), app("A") }, .running = { process(3, "com.example.A", "/Applications/A.app") } },
            { "finder", "pinned0:A.app#3", "pinned1:A.app#3", "|", "trash" } },
        { "recents: the first three that neither run nor are kept",
            { .pinned = { app("A") }, .running = { process(2, "com.example.R", "/x/R.app") },
                .recents = { app("A"), app("R"), app("Finder", "com.apple.finder"), app("S"), app("T"), app("U"), app("V") } },
            { "finder", "pinned0:A.app", "|", "running:R.app#2", "recent:S.app", "recent:T.app", "recent:U.app", "|", "trash" } },
        { "a repeat among recents is kept", { .recents = { app("S"), app("S") } }, { "finder", "|", "recent:S.app", "recent:S.app", "|", "trash" } },
        { "recent count 0: no recents, no first divider",
            { .running = { process(2, "com.example.R", "/x/R.app") }, .recents = { app("S") }, .recentCount = 0 },
            { "finder", "running:R.app#2", "|", "trash" } },
        { "recent count negative", { .recents = { app("S") }, .recentCount = -2 }, { "finder", "|", "trash" } },
        { "recent count 1", { .recents = { app("S"), app("T") }, .recentCount = 1 }, { "finder", "|", "recent:S.app", "|", "trash" } },
        { "only open: kept apps without a process go, widgets stay, extras follow directly",
            { .pinned = { app("A"), app("B") }, .running = { process(4, "com.example.B", std::nullopt), process(2, "com.example.R", "/x/R.app") },
                .recents = { app("S") }, .widgets = { { "w", "clock", 2, 0 } }, .onlyOpen = true },
            { "finder", "widget:w@0x2", "pinned1:B.app#4", "running:R.app#2", "|", "trash" } },
        { "folders, Downloads with a trailing slash, files, links, minimised windows",
            { .minimized = { { 12, "Notes", "/Applications/N.app" }, { 13, "Untitled", std::nullopt } },
                .folders = { "/Users/me/Documents", "/Users/me/Downloads", "/Users/me/downloads/" }, .files = { "/Users/me/a.txt" },
                .links = { "https://example.com/x" }, .downloads = "/Users/me/Downloads/" },
            { "finder", "|", "folder0:Documents", "downloads:Downloads", "folder2:downloads/", "file0:a.txt", "link0:x", "minimized0:N.app#12'Notes'",
                "minimized1#13'Untitled'", "trash" } },
        { "Downloads kept with a trailing slash, given without",
            { .folders = { "/Users/me/Downloads/" }, .downloads = "/Users/me/Downloads" }, { "finder", "|", "downloads:Downloads/", "trash" } },
        { "Downloads not kept shows no tile", { .folders = { "/Users/me/Documents" }, .downloads = "/Users/me/Downloads" }, { "finder", "|", "folder0:Documents", "trash" } },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.facts.row(), row.expected);
    }
}

TEST(TavrasDockRow, KeptCopiesTakeTheProcessOfTheirOwnPlace)
{
    auto const first = TavrasDockApp { "com.example.Editor", "/Applications/Editor.app" };
    auto const second = TavrasDockApp { "com.example.editor", "/Volumes/Work/Editor.app" };
    struct Row {
        char const* name;
        std::vector<TavrasDockRunningApp> running;
        Texts expected;
    };
    // The two identifiers differ only in case, so the place alone tells the copies apart. A copy
    // takes the process from its own place, or else the first one whose place is not that of a
    // kept copy. In the last case pid 20 belongs to the second copy, so the first passes it over
    // and takes 40, not the later 41. In the first case nothing is left for it.
    Row const rows[] = {
        { "runs from the second place", { process(20, "com.example.Editor", "/Volumes/Work/Editor.app") }, { "pinned0:Editor.app", "pinned1:Editor.app#20" } },
        { "runs from a third place", { process(30, "com.example.Editor", "/Other/Editor.app") }, { "pinned0:Editor.app#30", "pinned1:Editor.app#30" } },
        { "runs without a known path", { process(31, "COM.EXAMPLE.EDITOR", std::nullopt) }, { "pinned0:Editor.app#31", "pinned1:Editor.app#31" } },
        { "runs from both places",
            { process(21, "com.example.Editor", "/Volumes/Work/Editor.app"), process(11, "com.example.Editor", "/Applications/Editor.app") },
            { "pinned0:Editor.app#11", "pinned1:Editor.app#21" } },
        { "the first process of a place that is not kept",
            { process(20, "com.example.Editor", "/Volumes/Work/Editor.app"), process(40, "com.example.Editor", "/A/Editor.app"), process(41, "com.example.Editor", "/B/Editor.app") },
            { "pinned0:Editor.app#40", "pinned1:Editor.app#20" } },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        Facts const facts { .pinned = { first, second }, .running = row.running };
        auto shown = facts.row();
        // Position 0 is the Finder, so the kept tiles stand at 1 and 2. With fewer than three
        // texts the range would run past the end.
        Texts const kept(shown.begin() + 1, shown.begin() + 3);
        EXPECT_EQ(kept, row.expected);
        // A kept app's process never shows a second time.
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](auto const& t) { return t.starts_with("running"); }), 0);
    }
}

TEST(TavrasDockRow, WidgetSlotsAreInsertedByIndexInStableOrder)
{
    // An empty kind and a span of 5 are invalid, so bad and wide are dropped. The rest go in by
    // rising index among A and B: first at 0 gives first, A, B, then second at 0 gives second,
    // first, A, B. Index 5 lies past these four tiles and becomes 4, the end. Of two slots with
    // one index, the later in the list thus stands further left.
    Facts const facts { .pinned = { app("A"), app("B") },
        .widgets = { { "five", "clock", 1, 5 }, { "first", "clock", 2, 0 }, { "second", "clock", 3, 0 }, { "bad", "", 1, 1 }, { "wide", "clock", 5, 1 } } };
    EXPECT_EQ(facts.row(), (Texts { "finder", "widget:second@0x3", "widget:first@0x2", "pinned0:A.app", "pinned1:B.app", "widget:five@4x1", "|", "trash" }));
}

TEST(TavrasDockRow, CanonicalPathsResolveLinks)
{
    test::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "real" / "Tool.app");
    // The link stands for the parent directory, not for Tool.app, so a match needs links resolved
    // in the middle of a path.
    std::filesystem::create_directory_symlink(folder.path() / "real", folder.path() / "link");
    auto const kept = TavrasDockApp { std::nullopt, (folder.path() / "link" / "Tool.app").string() };
    Facts const facts { .pinned = { kept }, .running = { process(3, "com.example.tool", (folder.path() / "real" / "Tool.app").string()) } };
    EXPECT_EQ(facts.row(), (Texts { "finder", "pinned0:Tool.app#3", "|", "trash" }));
}

TEST(TavrasDockRow, RunningListForgetsEndedPidsNoLongerListed)
{
    std::vector<TavrasDockRunningApp> const listed { process(1, "a", std::nullopt), process(2, "b", std::nullopt), process(3, "c", std::nullopt) };
    // Pid 2 is still listed, so it leaves the list and stays remembered as ended. Pid 99 is not
    // listed any more and is forgotten, which keeps the set from growing and lets a later process
    // with that number show.
    auto const cleaned = TavrasDockItems::running(listed, { 2, 99 });
    EXPECT_EQ(cleaned.listed, (std::vector<TavrasDockRunningApp> { listed[0], listed[2] }));
    EXPECT_EQ(cleaned.ended, (std::set<std::int32_t> { 2 }));
    EXPECT_EQ(TavrasDockItems::running({}, { 5 }), (TavrasDockItems::RunningList {}));
}
