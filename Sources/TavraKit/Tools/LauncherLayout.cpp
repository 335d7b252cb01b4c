/*
 * Edits, merges and reads the launcher's arrangement of grid items and hidden paths. An edit first
 * looks its item up by id or path and returns early when the search fails; only then does it
 * change the lists. Decoding filters and caps what was stored, while merging builds a new layout
 * against the installed apps and leaves the old one alone. Merging and hiding share one rule for
 * folders that shrink. Positions given by callers are clamped, and texts are matched by
 * equivalence rather than by bytes.
 */
#include "TavraKit/Tools/LauncherLayout.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"
#include "Platform/UUID.hpp"

#include <algorithm>
#include <unordered_set>

namespace tavras {

namespace {

constexpr std::size_t maxPathLength = 1024;

// The sign is tested before the cast, since -1 as an unsigned size would be huge and end up at the
// end instead of the start. With a count of 5, position -3 gives 0 and 9 gives 5, which is a valid
// place to insert.
std::size_t clampedPosition(std::ptrdiff_t position, std::size_t count)
{
    if (position < 0)
        return 0;
    return std::min(static_cast<std::size_t>(position), count);
}

// Paths compare under canonical equivalence, so sets hold their NFC forms.
class PathSet {
public:
    bool contains(std::string_view path) const { return m_paths.contains(platform::nfc(path)); }
    // True only for a path that was not yet in the set; merging relies on this to append an
    // installed app once.
    bool insert(std::string_view path) { return m_paths.insert(platform::nfc(path)).second; }

private:
    std::unordered_set<std::string> m_paths;
};

template<class Range>
PathSet pathSet(Range const& paths)
{
    PathSet set;
    for (auto const& path : paths)
        set.insert(path);
    return set;
}

// A folder reduced to `apps`: gone when empty, an app item when one is left.
std::optional<LauncherItem> reduced(LauncherFolder folder, std::vector<std::string> apps)
{
    if (apps.empty())
        return std::nullopt;
    // The folder's id and name go with it, so a "folder:" id kept from before no longer finds this
    // place.
    if (apps.size() == 1)
        return LauncherItem::ofApp(std::move(apps.front()));
    folder.apps = std::move(apps);
    return LauncherItem::ofFolder(std::move(folder));
}

}

bool LauncherLayout::isStorablePath(std::string_view path)
{
    // A character takes at least one byte, so a size within the limit settles the question without
    // counting. A path of 1500 bytes made of two-byte letters is counted, and passes with about
    // 750 characters.
    return path.starts_with('/') && path.find("/../") == std::string_view::npos
        && (path.size() <= maxPathLength || platform::characterCount(path) <= maxPathLength);
}

std::vector<std::string> LauncherLayout::allApps() const
{
    std::vector<std::string> result;
    for (auto const& item : items) {
        auto apps = item.apps();
        result.insert(result.end(), apps.begin(), apps.end());
    }
    return result;
}

// Existing items keep their order and folders, then unknown apps follow. With installed A, B, C,
// items B and hidden C, the result is B, A.
LauncherLayout LauncherLayout::merged(std::vector<std::string> const& installed) const
{
    auto const installedSet = pathSet(installed);
    auto const hiddenSet = pathSet(hidden);
    auto shown = [&](std::string const& path) { return installedSet.contains(path) && !hiddenSet.contains(path); };

    LauncherLayout result;
    // The hidden list is carried over whole, even for apps that are not installed now, so an app
    // that comes back later is still hidden.
    result.hidden = hidden;
    PathSet placed;
    for (auto const& item : items) {
        if (!item.isFolder()) {
            if (shown(item.appPath)) {
                result.items.push_back(item);
                // The result of this insert is ignored: a path that already stands twice in the
                // layout stays twice, and only the appending loop below filters repeats.
                placed.insert(item.appPath);
            }
            continue;
        }
        std::vector<std::string> kept;
        for (auto const& path : item.folderValue.apps) {
            if (shown(path)) {
                kept.push_back(path);
                placed.insert(path);
            }
        }
        if (auto remaining = reduced(item.folderValue, std::move(kept)))
            result.items.push_back(std::move(*remaining));
    }
    // Hidden paths count as placed; without this the next loop would append them as new apps.
    for (auto const& path : hidden)
        placed.insert(path);
    for (auto const& path : installed) {
        if (placed.insert(path))
            result.items.push_back(LauncherItem::ofApp(path));
    }
    // The cap counts grid places, so a folder is one however many apps it holds. Cutting at the
    // tail drops the newly appended apps first.
    if (result.items.size() > maxApps)
        result.items.resize(maxApps);
    return result;
}

// A linear search that builds the id of each item it passes; with equal ids the first one wins.
// The result is good only until the items change.
std::optional<std::size_t> LauncherLayout::index(std::string_view itemID) const
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (platform::sameText(items[i].id(), itemID))
            return i;
    }
    return std::nullopt;
}

// The position counts in the list after the item has left it: moving A to 2 in A, B, C, D gives B,
// C, A, D.
void LauncherLayout::move(std::string_view itemID, std::ptrdiff_t position)
{
    auto const from = index(itemID);
    if (!from)
        return;
    auto item = std::move(items[*from]);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(*from));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(clampedPosition(position, items.size())), std::move(item));
}

std::optional<std::string> LauncherLayout::drop(std::string_view draggedID, std::string_view targetID, std::string_view newFolderName)
{
    // An app dropped on itself would otherwise be wrapped in a new folder that the erase at the
    // end then removes, and the app would be lost from the grid.
    if (platform::sameText(draggedID, targetID))
        return std::nullopt;
    auto const dragged = index(draggedID);
    // A dragged folder is refused, so folders never end up inside folders by a drop.
    if (!dragged || items[*dragged].isFolder())
        return std::nullopt;
    auto const target = index(targetID);
    if (!target)
        return std::nullopt;
    // Copied now, because the path is needed for the target while the dragged item still waits to
    // be erased.
    auto const path = items[*dragged].appPath;
    std::string folderID;
    if (items[*target].isFolder()) {
        items[*target].folderValue.apps.push_back(path);
        folderID = items[*target].folderValue.id;
    } else {
        // The app that was dropped on comes first and the dragged one second; the new folder takes
        // over the target's place.
        LauncherFolder folder { platform::newUUIDText(), platform::prefixCharacters(newFolderName, maxFolderName), { items[*target].appPath, path } };
        folderID = folder.id;
        items[*target] = LauncherItem::ofFolder(std::move(folder));
    }
    // Erased last, since removing an earlier item shifts the target: with the dragged app at 1 and
    // the target at 4, the target would already lie at 3.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(*dragged));
    return folderID;
}

namespace {

// Points into the layout's own vectors, so it must not be used after items were inserted or
// erased, nor the iterator after its folder's apps changed.
struct FolderApp {
    LauncherItem& item;
    std::vector<std::string>::iterator app;
};

// The folder "folder:" + id and the first occurrence of the path in it.
std::optional<FolderApp> findInFolder(LauncherLayout& layout, std::string_view folderID, std::string_view path)
{
    auto const at = layout.index("folder:" + std::string(folderID));
    if (!at || !layout.items[*at].isFolder())
        return std::nullopt;
    auto& item = layout.items[*at];
    auto& apps = item.folderValue.apps;
    auto const found = std::ranges::find_if(apps, [&](std::string const& app) { return platform::sameText(app, path); });
    if (found == apps.end())
        return std::nullopt;
    return FolderApp { item, found };
}

}

// All work on the folder comes before the insert into the items, because that insert can move the
// items in memory and leave the found reference dangling.
void LauncherLayout::takeOut(std::string_view path, std::string_view folderID, std::ptrdiff_t position)
{
    auto const found = findInFolder(*this, folderID, path);
    if (!found)
        return;
    auto& apps = found->item.folderValue.apps;
    auto taken = *found->app;
    apps.erase(found->app);
    // The replacement is built from a copy of the last path before the assignment overwrites the
    // folder that holds it. The item keeps its place, so the number of items is unchanged for the
    // clamping below. Taking a out of a folder of a and b at the start of the grid to position 1
    // gives b, a, and then the rest.
    if (apps.size() == 1)
        found->item = LauncherItem::ofApp(apps.front());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(clampedPosition(position, items.size())), LauncherItem::ofApp(std::move(taken)));
}

void LauncherLayout::moveInFolder(std::string_view folderID, std::string_view path, std::ptrdiff_t position)
{
    auto const found = findInFolder(*this, folderID, path);
    if (!found)
        return;
    auto& apps = found->item.folderValue.apps;
    auto moved = *found->app;
    apps.erase(found->app);
    // As with whole items, the position counts among the apps that remain after the removal.
    apps.insert(apps.begin() + static_cast<std::ptrdiff_t>(clampedPosition(position, apps.size())), std::move(moved));
}

void LauncherLayout::rename(std::string_view folderID, std::string_view name)
{
    auto const at = index("folder:" + std::string(folderID));
    if (!at || !items[*at].isFolder())
        return;
    auto const trimmedName = platform::trimmed(name);
    // Trimming comes before cutting, so blanks at the start do not use up the 40 characters. A
    // name of nothing but blanks keeps the old one.
    if (!trimmedName.empty())
        items[*at].folderValue.name = platform::prefixCharacters(trimmedName, maxFolderName);
}

void LauncherLayout::hide(std::string_view path)
{
    auto same = [&](std::string const& app) { return platform::sameText(app, path); };
    // Runs from the back so that an erase shifts only items already visited. The test happens
    // before the decrement, which ends the loop at zero without wrapping the unsigned index.
    for (std::size_t i = items.size(); i-- > 0;) {
        auto& item = items[i];
        if (!item.isFolder()) {
            if (same(item.appPath))
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Folders without the path are left alone; passing them on would dissolve a one-app folder
        // that this edit has nothing to do with.
        if (std::ranges::none_of(item.folderValue.apps, same))
            continue;
        auto apps = item.folderValue.apps;
        std::erase_if(apps, same);
        if (auto remaining = reduced(item.folderValue, std::move(apps)))
            item = std::move(*remaining);
        else
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The path is noted even when no item held it, and not a second time under an equivalent
    // spelling.
    if (std::ranges::none_of(hidden, same))
        hidden.emplace_back(path);
}

// Only lifts the ban: no item is put back here. An installed app returns at the end of the grid
// with the next merge.
void LauncherLayout::unhide(std::string_view path)
{
    std::erase_if(hidden, [&](std::string const& app) { return platform::sameText(app, path); });
}

LauncherLayout LauncherLayout::decode(platform::Decoder const& d)
{
    d.requireObject();
    LauncherLayout layout;
    for (auto& item : d.tolerant<std::vector<LauncherItem>>("items").value_or(std::vector<LauncherItem> {})) {
        if (!item.isFolder()) {
            if (isStorablePath(item.appPath))
                layout.items.push_back(std::move(item));
            continue;
        }
        auto& folder = item.folderValue;
        // Bad paths go before the test for an empty folder, so a folder holding nothing else is
        // skipped too. One left with a single app stays a folder until a merge or a matching hide.
        std::erase_if(folder.apps, [](std::string const& path) { return !isStorablePath(path); });
        if (folder.apps.empty())
            continue;
        folder.name = platform::prefixCharacters(folder.name, maxFolderName);
        layout.items.push_back(std::move(item));
    }
    // Capped after the filtering, so rejected entries do not take up places that good ones could
    // have.
    if (layout.items.size() > maxApps)
        layout.items.resize(maxApps);
    layout.hidden = d.tolerant<std::vector<std::string>>("hidden").value_or(std::vector<std::string> {});
    std::erase_if(layout.hidden, [](std::string const& path) { return !isStorablePath(path); });
    if (layout.hidden.size() > maxApps)
        layout.hidden.resize(maxApps);
    return layout;
}

void LauncherLayout::encode(platform::Encoder& e) const
{
    e.set("items", items);
    e.set("hidden", hidden);
}

}
