#pragma once

#include "Platform/PropertyList.hpp"
#include "TavraKit/DockStackOptions.hpp"
#include "TavraKit/TavrasDockApp.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The macOS Dock's item lists as edits see them: new lists computed from
// the current ones, every tile not changed kept exactly as the Dock wrote
// it. Reads and writes nothing itself.
namespace tavras::MacDockTiles {

inline constexpr std::string_view appsKey = "persistent-apps";
inline constexpr std::string_view othersKey = "persistent-others";

using Tile = platform::PropertyList;
using List = platform::PropertyList::Array;

Tile appTile(TavrasDockApp const& app);
Tile folderTile(std::string const& path);
Tile linkTile(std::string const& link);

bool isFinder(TavrasDockApp const& app);

// Nothing when the current value is not a list of tiles: then nothing is
// to be written.
std::optional<List> persistentApps(std::optional<platform::PropertyList> const& current, std::vector<TavrasDockApp> const& keeping, std::function<Tile(TavrasDockApp const&)> const& newTile = appTile);
std::optional<List> persistentOthers(std::optional<platform::PropertyList> const& current, std::vector<std::string> const& folders, std::vector<std::string> const& links,
    std::optional<std::vector<std::string>> const& files, std::function<Tile(std::string const&)> const& newFolder = folderTile, std::function<Tile(std::string const&)> const& newLink = linkTile);
// The stack options of one folder written into its tile.
std::optional<List> persistentOthers(std::optional<platform::PropertyList> const& current, std::string_view stack, DockStackOptions const& options);

}
