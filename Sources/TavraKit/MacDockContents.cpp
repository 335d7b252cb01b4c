/*
 * Turns the macOS Dock's preferences dictionary into one MacDockContents. tilesAt fetches the tile
 * lists, and the importers pick their own kind of item out of them.
 */
#include "TavraKit/MacDockContents.hpp"

#include "TavraKit/TavrasDockItems.hpp"

namespace tavras {

using platform::PropertyList;

namespace {

// A list of tiles, else empty.
PropertyList::Array tilesAt(PropertyList::Dictionary const& preferences, std::string const& key)
{
    auto found = preferences.find(key);
    if (found == preferences.end() || !found->second.array())
        return {};
    // A single tile that is not a dictionary discards the whole list, so importers receive
    // dictionaries only.
    for (auto const& tile : *found->second.array()) {
        if (!tile.dictionary())
            return {};
    }
    return *found->second.array();
}

}

MacDockContents MacDockContents::fromPreferences(PropertyList::Dictionary const& preferences)
{
    auto const others = tilesAt(preferences, "persistent-others");
    // Filled by position, so the order must follow the struct's fields; folders, files and links
    // share a type, and swapping them would still compile.
    return {
        TavrasDockItems::importing(tilesAt(preferences, "persistent-apps")),
        TavrasDockItems::importingFolders(others),
        TavrasDockItems::importingFiles(others),
        TavrasDockItems::importingLinks(others),
        DockStackOptions::macDock(others),
        TavrasDockItems::importing(tilesAt(preferences, "recent-apps")),
        TavrasDockSettings::MacDock::fromPreferences(preferences),
    };
}

}
