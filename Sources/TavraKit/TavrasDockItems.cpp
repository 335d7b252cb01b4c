/*
 * Reads apps, folders, files and web links out of the macOS Dock's property lists. Each importer
 * walks its tiles in order, and a tile that lacks an expected key or has another type there yields
 * nothing instead of stopping the import. Apps go through app, folders and files through path,
 * both of which find their location with fileURLText; links are stored elsewhere in the tile and
 * are read directly.
 */
#include "TavraKit/TavrasDockItems.hpp"

#include "Platform/Text.hpp"
#include "Platform/URL.hpp"

#include <set>

namespace tavras::TavrasDockItems {

using platform::PropertyList;

namespace {

// Takes a null dictionary and then returns null, so callers can pass on the result of a failed
// find without a check of their own.
std::string const* textAt(PropertyList const* dictionary, std::string_view key)
{
    auto const* value = dictionary ? dictionary->find(key) : nullptr;
    return value ? value->string() : nullptr;
}

// "tile-data" → "file-data" → "_CFURLString"
std::string const* fileURLText(PropertyList const& tile)
{
    auto const* tileData = tile.find("tile-data");
    auto const* fileData = tileData ? tileData->find("file-data") : nullptr;
    if (!fileData || !fileData->dictionary())
        return nullptr;
    return textAt(fileData, "_CFURLString");
}

std::vector<std::string> uniquePaths(PropertyList::Array const& tiles, std::string_view tileType)
{
    std::vector<std::string> paths;
    std::set<std::string> seen;
    for (auto const& tile : tiles) {
        // The set only answers whether a path was seen before; the vector keeps the order of the
        // tiles, with the first of equal paths winning.
        if (auto found = path(tile, tileType); found && seen.insert(*found).second)
            paths.push_back(std::move(*found));
    }
    return paths;
}

}

std::optional<TavrasDockApp> app(PropertyList const& tile)
{
    auto const* text = fileURLText(tile);
    if (!text)
        return std::nullopt;
    std::string path;
    // A text that does not parse as a URL still counts if it starts with "/", and is then taken as
    // the path itself.
    if (auto url = platform::URL::parse(*text))
        path = url->path();
    else if (text->starts_with('/'))
        path = *text;
    else
        return std::nullopt;
    std::optional<std::string> bundleID;
    if (auto const* id = textAt(tile.find("tile-data"), "bundle-identifier"))
        bundleID = *id;
    // The trailing "/" has to go before isValid, which would refuse "/Applications/A.app/" because
    // it does not end in ".app".
    TavrasDockApp app { std::move(bundleID), TavrasDockApp::normalized(path) };
    if (!app.isValid())
        return std::nullopt;
    return app;
}

std::vector<TavrasDockApp> importing(PropertyList::Array const& persistentApps)
{
    std::vector<TavrasDockApp> apps;
    std::set<std::string> seen;
    for (auto const& tile : persistentApps) {
        // Compared by path, not with matches, so two copies with one bundle identifier in
        // different places are both imported.
        if (auto found = app(tile); found && seen.insert(found->path).second)
            apps.push_back(std::move(*found));
    }
    return apps;
}

std::optional<std::string> path(PropertyList const& tile, std::string_view tileType)
{
    auto const* type = textAt(&tile, "tile-type");
    if (!type || *type != tileType)
        return std::nullopt;
    auto const* text = fileURLText(tile);
    if (!text)
        return std::nullopt;
    auto url = platform::URL::parse(*text);
    if (!url)
        return std::nullopt;
    auto found = url->path();
    // Checked on the parsed path, so a bare path has no fallback here as it has in app.
    if (!found.starts_with('/') || found.find("/../") != std::string::npos)
        return std::nullopt;
    return TavrasDockApp::normalized(found);
}

std::vector<std::string> importingFolders(PropertyList::Array const& persistentOthers)
{
    return uniquePaths(persistentOthers, "directory-tile");
}

std::vector<std::string> importingFiles(PropertyList::Array const& persistentOthers)
{
    return uniquePaths(persistentOthers, "file-tile");
}

std::vector<std::string> importingLinks(PropertyList::Array const& persistentOthers)
{
    std::vector<std::string> links;
    for (auto const& tile : persistentOthers) {
        auto const* type = textAt(&tile, "tile-type");
        auto const* tileData = tile.find("tile-data");
        auto const* url = tileData ? tileData->find("url") : nullptr;
        if (!type || *type != "url-tile" || !url || !url->dictionary())
            continue;
        if (auto const* text = textAt(url, "_CFURLString"); text && isWebLink(*text))
            links.push_back(*text);
    }
    return links;
}

bool isWebLink(std::string_view text)
{
    auto url = platform::URL::parse(text);
    if (!url || !url->scheme() || !url->host())
        return false;
    // Lower-cased so that "HTTPS" passes too. A text of 2000 characters is accepted, one of 2001
    // is not.
    auto const scheme = platform::lowercased(*url->scheme());
    return (scheme == "http" || scheme == "https") && platform::characterCount(text) <= 2000;
}

}
