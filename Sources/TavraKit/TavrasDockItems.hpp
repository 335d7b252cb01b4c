#pragma once

#include "Platform/PropertyList.hpp"
#include "TavraKit/TavrasDockApp.hpp"
#include "TavraKit/TavrasDockItem.hpp"
#include "TavraKit/TavrasDockWidgetSlot.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras::TavrasDockItems {

inline constexpr std::string_view finderID = "com.apple.finder";
inline constexpr std::string_view finderPath = "/System/Library/CoreServices/Finder.app";
inline constexpr int standardRecentCount = 3;

// Readers of the macOS Dock's item lists ("persistent-apps",
// "recent-apps", "persistent-others"): tolerant, a tile of another shape
// is skipped.
std::vector<TavrasDockApp> importing(platform::PropertyList::Array const& persistentApps);
std::vector<std::string> importingFolders(platform::PropertyList::Array const& persistentOthers);
std::vector<std::string> importingFiles(platform::PropertyList::Array const& persistentOthers);
std::vector<std::string> importingLinks(platform::PropertyList::Array const& persistentOthers);
std::optional<TavrasDockApp> app(platform::PropertyList const& tile);
// An http or https URL with a host, of at most 2000 characters.
bool isWebLink(std::string_view text);
// The folder or file path of a tile of that "tile-type".
std::optional<std::string> path(platform::PropertyList const& tile, std::string_view tileType);

// Whether an app is the Finder, by the one identity rule of kept apps.
bool isFinder(std::optional<std::string_view> bundleID, std::optional<std::string_view> path);

// The whole row, start to end: the Finder, the kept apps and widget slots,
// running and recent apps that are not kept, the kept folders, files and
// links, the minimised windows and the Trash. Each app shows once.
std::vector<TavrasDockItem> items(std::vector<TavrasDockApp> const& pinned, std::vector<TavrasDockRunningApp> const& running,
    std::vector<TavrasDockApp> const& recents, int recentCount, std::vector<TavrasDockWidgetSlot> const& widgets,
    std::vector<TavrasDockMinimizedWindow> const& minimized, std::vector<std::string> const& folders,
    std::vector<std::string> const& files, std::vector<std::string> const& links, std::optional<std::string> const& downloads,
    bool onlyOpen);

struct RunningList {
    std::vector<TavrasDockRunningApp> listed;
    std::set<std::int32_t> ended;

    bool operator==(RunningList const&) const = default;
};

// The listed apps without the ended ones; the ended pids the system still
// lists, so that a pid it no longer lists is forgotten.
RunningList running(std::vector<TavrasDockRunningApp> const& listed, std::set<std::int32_t> const& ended);

// The kept apps and widget slots as the person's edits leave them.
struct KeptLists {
    std::vector<TavrasDockApp> apps;
    std::vector<TavrasDockWidgetSlot> widgets;

    bool operator==(KeptLists const&) const = default;
};

// The app inserted at `at` (clamped; the end when absent) when it is a valid
// app, not the Finder and not kept yet; otherwise the list unchanged.
std::vector<TavrasDockApp> keeping(std::vector<TavrasDockApp> const& apps, TavrasDockApp const& app, std::optional<int> at = std::nullopt);
// The app kept at the end of the kept row, after any widget.
KeptLists keeping(TavrasDockApp const& app, std::vector<TavrasDockApp> const& apps, std::vector<TavrasDockWidgetSlot> const& widgets);
// `to` is the drop index in `shown` without the dragged tile.
KeptLists moving(std::vector<TavrasDockApp> const& apps, std::vector<TavrasDockWidgetSlot> const& widgets,
    std::vector<TavrasDockItem> const& shown, TavrasDockItem const& dragged, int to);
// `at` is the drop index in `shown` without the widget's own tiles.
KeptLists inserting(TavrasDockWidgetSlot const& widget, std::vector<TavrasDockApp> const& apps,
    std::vector<TavrasDockWidgetSlot> const& widgets, std::vector<TavrasDockItem> const& shown, int at);
KeptLists removing(std::vector<TavrasDockApp> const& apps, std::vector<TavrasDockWidgetSlot> const& widgets,
    std::optional<std::string> const& bundleID, std::optional<std::string> const& path);
// The valid slots in kept-row order, each index its place.
std::vector<TavrasDockWidgetSlot> normalized(std::vector<TavrasDockWidgetSlot> const& widgets, std::vector<TavrasDockApp> const& among);
// One key per tile, by which a tile is known across rebuilds of the row.
std::vector<std::string> keys(std::vector<TavrasDockItem> const& items);

}
