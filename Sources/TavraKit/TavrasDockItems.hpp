#pragma once

#include "Platform/PropertyList.hpp"
#include "TavraKit/TavrasDockApp.hpp"

#include <optional>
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

}
