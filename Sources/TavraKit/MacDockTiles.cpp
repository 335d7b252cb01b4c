/*
 * Builds new Dock item lists from the current value and the wanted items, and makes fresh tiles
 * for what is missing. Both kinds of list pass through tiles() first, which refuses anything but a
 * list of dictionaries, so a malformed value yields no list at all. persistentApps() puts apps in
 * the wanted order and moves the tiles behind each app along with it; persistentOthers() filters
 * in place and appends. The makers of new tiles are parameters, so a caller can supply its own.
 */
#include "TavraKit/MacDockTiles.hpp"

#include "Platform/PathNames.hpp"
#include "Platform/Text.hpp"
#include "Platform/URL.hpp"
#include "TavraKit/TavrasDockItems.hpp"

#include <algorithm>
#include <random>

namespace tavras::MacDockTiles {

using platform::PropertyList;

namespace {

std::int64_t guid()
{
    // One generator per thread, seeded on first use, so no lock is needed.
    static thread_local std::mt19937_64 generator { std::random_device {}() };
    // The range starts at 1, so 0 is never handed out.
    return std::uniform_int_distribution<std::int64_t>(1, 4294967295)(generator);
}

PropertyList fileData(std::string const& path)
{
    PropertyList::Dictionary data;
    data["_CFURLString"] = platform::URL::fileURL(path, true).text();
    data["_CFURLStringType"] = 15;
    return data;
}

std::string label(std::string const& path)
{
    // The Dock's file holds text only as UTF-8; the path itself travels
    // percent-encoded in the tile's URL.
    std::string name = platform::repairedUTF8(platform::lastPathComponent(path));
    // Runs after the repair and cuts just the one ending: "Mail.app" becomes "Mail", and a folder
    // name without it stays whole.
    if (name.ends_with(".app"))
        name.resize(name.size() - 4);
    return name;
}

Tile tileOf(std::string_view type, PropertyList::Dictionary tileData)
{
    PropertyList::Dictionary tile;
    tile["GUID"] = guid();
    tile["tile-type"] = std::string(type);
    tile["tile-data"] = std::move(tileData);
    return tile;
}

std::optional<List> tiles(std::optional<PropertyList> const& current)
{
    if (!current || !current->array())
        return std::nullopt;
    for (auto const& tile : *current->array()) {
        if (!tile.dictionary())
            return std::nullopt;
    }
    return *current->array();
}

bool sameApp(TavrasDockApp const& a, TavrasDockApp const& b)
{
    // Bundle identifiers decide only when both sides have one, so two copies in different places
    // count as the same app. Otherwise the canonical paths are compared.
    if (a.bundleID && b.bundleID)
        return platform::equalsIgnoringCase(*a.bundleID, *b.bundleID);
    return TavrasDockApp::canonical(a.path) == TavrasDockApp::canonical(b.path);
}

std::optional<std::string> linkOf(Tile const& tile)
{
    auto links = TavrasDockItems::importingLinks({ tile });
    if (links.empty())
        return std::nullopt;
    return links.front();
}

// A tile list that starts with the app's own tile, followed by the tiles that travel with it.
// persistentApps() relies on that first place when it drops an app.
struct Group {
    TavrasDockApp app;
    List tiles;
    bool used = false;
};

}

Tile appTile(TavrasDockApp const& app)
{
    PropertyList::Dictionary data;
    data["file-data"] = fileData(app.path);
    data["file-label"] = label(app.path);
    data["file-type"] = 41;
    if (app.bundleID)
        data["bundle-identifier"] = *app.bundleID;
    return tileOf("file-tile", std::move(data));
}

Tile folderTile(std::string const& path)
{
    PropertyList::Dictionary data;
    data["file-data"] = fileData(path);
    data["file-label"] = label(path);
    data["file-type"] = 2;
    data["directory"] = 1;
    for (auto const& [key, value] : DockStackOptions {}.macTileValues())
        data[key] = value;
    return tileOf("directory-tile", std::move(data));
}

Tile linkTile(std::string const& link)
{
    auto const url = platform::URL::parse(link);
    PropertyList::Dictionary target;
    target["_CFURLString"] = link;
    target["_CFURLStringType"] = 15;
    PropertyList::Dictionary data;
    data["label"] = url && url->host() ? *url->host() : link;
    data["url"] = std::move(target);
    return tileOf("url-tile", std::move(data));
}

bool isFinder(TavrasDockApp const& app)
{
    // An identifier settles the question alone: an app at the Finder's path with another
    // identifier is not the Finder.
    if (app.bundleID)
        return platform::equalsIgnoringCase(*app.bundleID, TavrasDockItems::finderID);
    return TavrasDockApp::canonical(app.path) == TavrasDockApp::canonical(TavrasDockItems::finderPath);
}

std::optional<List> persistentApps(std::optional<PropertyList> const& current, std::vector<TavrasDockApp> const& keeping, std::function<Tile(TavrasDockApp const&)> const& newTile)
{
    auto const currentTiles = tiles(current);
    if (!currentTiles)
        return std::nullopt;
    std::vector<TavrasDockApp> wanted;
    for (auto const& app : keeping) {
        // The Finder is left out here and its existing tile is treated as a follower below, so it
        // is neither added nor removed.
        if (app.isValid() && !isFinder(app))
            wanted.push_back(app);
    }
    auto const isWanted = [&](TavrasDockApp const& app) {
        return std::any_of(wanted.begin(), wanted.end(), [&](TavrasDockApp const& w) { return sameApp(app, w); });
    };

    // Tiles ahead of the first app have no group to follow and stay at the front of the list.
    List leading;
    std::vector<Group> groups;
    auto follow = [&](Tile const& tile) {
        if (groups.empty())
            leading.push_back(tile);
        else
            groups.back().tiles.push_back(tile);
    };
    for (auto const& tile : *currentTiles) {
        auto app = TavrasDockItems::app(tile);
        // Tiles that are not apps stick to the app before them. From A, s, B, t the groups are A
        // with s and B with t, so asking for B, A gives B, t, A, s.
        if (!app || isFinder(*app)) {
            follow(tile);
            continue;
        }
        // A second tile with the same path opens no new group: it follows along if the app is
        // wanted and is dropped if not.
        bool const seen = std::any_of(groups.begin(), groups.end(), [&](Group const& g) { return g.app.path == app->path; });
        if (!seen)
            groups.push_back({ *app, { tile } });
        else if (isWanted(*app))
            follow(tile);
    }

    // Groups of apps no longer kept leave their other tiles to the group before.
    std::vector<Group> kept;
    for (auto& group : groups) {
        if (isWanted(group.app)) {
            kept.push_back(std::move(group));
            continue;
        }
        // Only the app's own tile is skipped. From A, s, B, t, keeping only A gives A, s, t, and
        // keeping only B gives s, B, t, as s then falls to the leading tiles.
        auto& heir = kept.empty() ? leading : kept.back().tiles;
        heir.insert(heir.end(), group.tiles.begin() + 1, group.tiles.end());
    }

    List output = leading;
    for (auto const& app : wanted) {
        // A group serves one app: a list asking twice for an app gets a new
        // tile rather than a copy of the Dock's.
        auto found = std::find_if(kept.begin(), kept.end(), [&](Group const& g) { return !g.used && g.app.path == app.path; });
        // The exact path is tried first, so that with two copies of an app under one identifier
        // each request finds its own tile before the looser match may take it.
        if (found == kept.end())
            found = std::find_if(kept.begin(), kept.end(), [&](Group const& g) { return !g.used && sameApp(g.app, app); });
        if (found == kept.end()) {
            output.push_back(newTile(app));
            continue;
        }
        found->used = true;
        output.insert(output.end(), found->tiles.begin(), found->tiles.end());
    }
    return output;
}

std::optional<List> persistentOthers(std::optional<PropertyList> const& current, std::vector<std::string> const& folders, std::vector<std::string> const& links,
    std::optional<std::vector<std::string>> const& files, std::function<Tile(std::string const&)> const& newFolder, std::function<Tile(std::string const&)> const& newLink)
{
    auto const currentTiles = tiles(current);
    if (!currentTiles)
        return std::nullopt;
    std::vector<std::string> wantedFolders;
    // Normalized to compare with the paths read from tiles; links are compared as plain text.
    for (auto const& folder : folders)
        wantedFolders.push_back(TavrasDockApp::normalized(folder));
    auto const contains = [](std::vector<std::string> const& list, std::string const& item) { return std::find(list.begin(), list.end(), item) != list.end(); };

    List output;
    std::vector<std::string> presentFolders;
    std::vector<std::string> presentLinks;
    for (auto const& tile : *currentTiles) {
        if (auto folder = TavrasDockItems::path(tile, "directory-tile")) {
            if (contains(wantedFolders, *folder)) {
                presentFolders.push_back(*folder);
                output.push_back(tile);
            }
        } else if (auto file = TavrasDockItems::path(tile, "file-tile")) {
            // Absent files mean that file tiles are not filtered, whereas an empty list removes
            // them all. A listed file without a tile is not added.
            if (!files || contains(*files, *file))
                output.push_back(tile);
        } else if (auto link = linkOf(tile)) {
            if (contains(links, *link)) {
                presentLinks.push_back(*link);
                output.push_back(tile);
            }
        } else {
            // A tile that is no folder, file or link is kept, since nothing in the request speaks
            // about it.
            output.push_back(tile);
        }
    }
    for (auto const& folder : wantedFolders) {
        if (!contains(presentFolders, folder)) {
            output.push_back(newFolder(folder));
            // Recording the new folder keeps a path asked for twice from getting two tiles; links
            // below work the same way.
            presentFolders.push_back(folder);
        }
    }
    for (auto const& link : links) {
        if (!contains(presentLinks, link)) {
            output.push_back(newLink(link));
            presentLinks.push_back(link);
        }
    }
    return output;
}

std::optional<List> persistentOthers(std::optional<PropertyList> const& current, std::string_view stack, DockStackOptions const& options)
{
    auto output = tiles(current);
    if (!output)
        return std::nullopt;
    auto const path = TavrasDockApp::normalized(stack);
    for (auto& tile : *output) {
        auto folder = TavrasDockItems::path(tile, "directory-tile");
        // Calling through dictionary() relies on tiles() having checked each entry. A tile without
        // a "tile-data" dictionary is passed over and not given one.
        auto* tileData = tile.dictionary()->count("tile-data") ? tile.dictionary()->at("tile-data").dictionary() : nullptr;
        if (!folder || *folder != path || !tileData)
            continue;
        // Overwrites just the keys the options produce and leaves the tile's other data alone. A
        // folder that is not in the list changes nothing, and the list is still returned.
        for (auto const& [key, value] : options.macTileValues())
            (*tileData)[key] = value;
    }
    return output;
}

}
