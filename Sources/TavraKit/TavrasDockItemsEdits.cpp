/*
 * Applies edits to the kept apps and widget slots and returns new lists, leaving the given ones
 * untouched. Edits that concern both lists join them with detail::keptEntries into one row, change
 * that row, and let split take it apart again, which renumbers the widgets. Drop positions arrive
 * as indices among shown tiles, which need not match the kept row, so dropPlace translates them
 * first. A refused edit returns the lists as they were given.
 */
#include "TavraKit/TavrasDockItems.hpp"

#include "TavraKit/TavrasDockKeptRow.hpp"

#include <algorithm>

namespace tavras::TavrasDockItems {

using detail::KeptEntry;
using Case = TavrasDockItem::Kind::Case;

namespace {

using Row = std::vector<KeptEntry>;

// Apps and widgets share one count of places: a row of app A, widget W, app B, widget V gives the
// apps A and B, with W at index 1 and V at index 3. An entry without an app must hold a widget, as
// it is dereferenced unchecked.
KeptLists split(Row const& row)
{
    KeptLists lists;
    for (std::size_t place = 0; place < row.size(); ++place) {
        if (row[place].app) {
            lists.apps.push_back(*row[place].app);
        } else {
            auto slot = *row[place].widget;
            slot.index = static_cast<int>(place);
            lists.widgets.push_back(std::move(slot));
        }
    }
    return lists;
}

// Finds a shown tile's entry in the kept row: a widget by its id, a pinned app by its exact path,
// which the row builder copied from the kept app. Tiles of other kinds have no entry and give
// nothing.
std::optional<std::size_t> place(TavrasDockItem const& tile, Row const& row)
{
    for (std::size_t i = 0; i < row.size(); ++i) {
        auto const& entry = row[i];
        if (tile.kind.kase == Case::widget && entry.widget && entry.widget->id == tile.kind.id)
            return i;
        if (tile.kind.kase == Case::pinned && tile.path && entry.app && entry.app->path == *tile.path)
            return i;
    }
    return std::nullopt;
}

// Goes by neighbours, because closed kept apps may not be shown. With a row of A, B, C and the
// tiles A and C, index 1 lands on C and gives place 2, behind the hidden B; index 2 is past the
// end and gives 3, just after C. A negative index is treated like one past the end. If neither the
// tile at the index nor the last tile is kept, the place is the row's end.
std::size_t dropPlace(Row const& row, std::vector<TavrasDockItem> const& remaining, int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < remaining.size()) {
        if (auto found = place(remaining[static_cast<std::size_t>(index)], row))
            return *found;
    }
    if (remaining.empty())
        return row.size();
    if (auto last = place(remaining.back(), row))
        return *last + 1;
    return row.size();
}

bool mayKeep(std::vector<TavrasDockApp> const& apps, TavrasDockApp const& app)
{
    if (!app.isValid() || isFinder(app.bundleID, app.path))
        return false;
    std::optional<std::string_view> const id = app.bundleID ? std::optional<std::string_view>(*app.bundleID) : std::nullopt;
    // By the rule of matches, an app is also refused when a kept one at another path has its
    // bundle identifier.
    return std::none_of(apps.begin(), apps.end(), [&](auto const& kept) { return kept.matches(id, app.path); });
}

KeptLists placed(Row row, KeptEntry entry, std::vector<TavrasDockItem> const& remaining, int index)
{
    auto const at = dropPlace(row, remaining, index);
    row.insert(row.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    return split(row);
}

}

std::vector<TavrasDockApp> keeping(std::vector<TavrasDockApp> const& apps, TavrasDockApp const& app, std::optional<int> at)
{
    if (!mayKeep(apps, app))
        return apps;
    auto result = apps;
    auto const count = static_cast<int>(apps.size());
    // With three apps, -1 becomes 0 and 9 becomes 3, so the insertion below stays within the list.
    auto const place = std::clamp(at.value_or(count), 0, count);
    result.insert(result.begin() + place, app);
    return result;
}

KeptLists keeping(TavrasDockApp const& app, std::vector<TavrasDockApp> const& apps, std::vector<TavrasDockWidgetSlot> const& widgets)
{
    if (!mayKeep(apps, app))
        return { apps, widgets };
    auto row = detail::keptEntries(apps, widgets);
    // Appended to the joined row and not to the apps alone, so the widgets before it keep their
    // places.
    row.push_back({ app, std::nullopt, 0 });
    return split(row);
}

KeptLists moving(std::vector<TavrasDockApp> const& apps, std::vector<TavrasDockWidgetSlot> const& widgets,
    std::vector<TavrasDockItem> const& shown, TavrasDockItem const& dragged, int to)
{
    auto row = detail::keptEntries(apps, widgets);
    KeptEntry entry;
    // An entry already kept is taken out before the drop place is worked out, since `to` counts
    // without it. Erasing it later would shift the place by one whenever it stood further left.
    if (auto found = place(dragged, row)) {
        entry = std::move(row[*found]);
        row.erase(row.begin() + static_cast<std::ptrdiff_t>(*found));
    } else {
        // A kept tile that the lists no longer hold is out of date and must not be added again; a
        // tile without a path gives nothing to keep.
        if (dragged.isKept() || !dragged.path)
            return { apps, widgets };
        TavrasDockApp app { dragged.bundleID, *dragged.path };
        if (!mayKeep(apps, app))
            return { apps, widgets };
        entry.app = std::move(app);
    }
    std::vector<TavrasDockItem> remaining;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(remaining), [&](auto const& tile) { return tile != dragged; });
    return placed(std::move(row), std::move(entry), remaining, to);
}

KeptLists inserting(TavrasDockWidgetSlot const& widget, std::vector<TavrasDockApp> const& apps,
    std::vector<TavrasDockWidgetSlot> const& widgets, std::vector<TavrasDockItem> const& shown, int at)
{
    if (!widget.isValid())
        return { apps, widgets };
    std::vector<TavrasDockWidgetSlot> others;
    // Dropping the slot with the same id first means that inserting a widget already in the row
    // moves it, and its id stays single. The shown tiles are filtered the same way to fit `at`.
    std::copy_if(widgets.begin(), widgets.end(), std::back_inserter(others), [&](auto const& slot) { return slot.id != widget.id; });
    std::vector<TavrasDockItem> remaining;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(remaining),
        [&](auto const& tile) { return !(tile.kind.kase == Case::widget && tile.kind.id == widget.id); });
    return placed(detail::keptEntries(apps, others), { std::nullopt, widget, 0 }, remaining, at);
}

KeptLists removing(std::vector<TavrasDockApp> const& apps, std::vector<TavrasDockWidgetSlot> const& widgets,
    std::optional<std::string> const& bundleID, std::optional<std::string> const& path)
{
    std::optional<std::string> canonicalPath;
    if (path) {
        auto const wanted = TavrasDockApp::canonical(*path);
        // A kept app at this very path takes precedence over the bundle identifier, so that
        // removing one of two kept copies leaves the other. If no kept app has the path, matches
        // decides, and an app kept under another path can still go by its identifier.
        if (std::any_of(apps.begin(), apps.end(), [&](auto const& app) { return TavrasDockApp::canonical(app.path) == wanted; }))
            canonicalPath = wanted;
    }
    std::optional<std::string_view> const id = bundleID ? std::optional<std::string_view>(*bundleID) : std::nullopt;
    std::optional<std::string_view> const where = path ? std::optional<std::string_view>(*path) : std::nullopt;
    auto row = detail::keptEntries(apps, widgets);
    std::erase_if(row, [&](KeptEntry const& entry) {
        // Widgets stay, but split gives them new indices once an app before them is gone.
        if (!entry.app)
            return false;
        if (canonicalPath)
            return TavrasDockApp::canonical(entry.app->path) == *canonicalPath;
        return entry.app->matches(id, where);
    });
    return split(row);
}

std::vector<TavrasDockWidgetSlot> normalized(std::vector<TavrasDockWidgetSlot> const& widgets, std::vector<TavrasDockApp> const& among)
{
    return split(detail::keptEntries(among, widgets)).widgets;
}

std::vector<std::string> keys(std::vector<TavrasDockItem> const& items)
{
    std::vector<std::string> result;
    result.reserve(items.size());
    int dividers = 0;
    for (auto const& tile : items) {
        auto const pid = std::to_string(tile.pid.value_or(0));
        auto const path = tile.path.value_or("");
        switch (tile.kind.kase) {
        case Case::pinned:
        case Case::finder:
        case Case::running:
        case Case::recent:
            // The app kinds share one prefix, so a running app that becomes pinned under the same
            // path keeps its key. The identifier and then the pid stand in when there is no path.
            result.push_back("app-" + (tile.path ? *tile.path : tile.bundleID ? *tile.bundleID : pid));
            break;
        case Case::widget:
            result.push_back("widget-" + tile.kind.id);
            break;
        case Case::minimized:
            // The index tells apart several windows of one process.
            result.push_back("minimized-" + pid + "-" + std::to_string(tile.kind.index));
            break;
        case Case::folder:
            result.push_back("folder-" + path);
            break;
        case Case::file:
            result.push_back("file-" + path);
            break;
        case Case::link:
            result.push_back("link-" + path);
            break;
        case Case::divider:
            // Dividers carry nothing to tell them apart, so they are numbered along the row from
            // "divider-1".
            result.push_back("divider-" + std::to_string(++dividers));
            break;
        case Case::downloads:
            result.push_back("downloads");
            break;
        case Case::trash:
            result.push_back("trash");
            break;
        }
    }
    return result;
}

}
