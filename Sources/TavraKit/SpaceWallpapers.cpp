/*
 * Works out from parsed property lists which Spaces belong to a display and whether their stored
 * wallpaper comes from a given folder. spaces reads the configuration and sorts Space ids into the
 * display's own and those adrift. wears looks one Space up in the store, gathers its picture URLs
 * through pictureURLs and matches them against the folder path. othersMayWear and wearing join the
 * two, the first leaning towards yes when the store is silent, the second counting only certain
 * matches. Nothing is kept between calls.
 */
#include "TavraKit/SpaceWallpapers.hpp"

#include "Platform/URL.hpp"

#include <algorithm>

namespace tavras::SpaceWallpapers {

using platform::PropertyList;

namespace {

// A missing key and a value of another type both give null, so callers need one check for either.
// The pointer refers into the passed dictionary and lives no longer than it.
Dictionary const* dictionaryAt(Dictionary const& dictionary, std::string_view key)
{
    auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : found->second.dictionary();
}

// Nothing unless the value is an array whose every element is a dictionary.
std::optional<std::vector<Dictionary const*>> dictionariesAt(Dictionary const& dictionary, std::string_view key)
{
    auto found = dictionary.find(key);
    if (found == dictionary.end() || !found->second.array())
        return std::nullopt;
    std::vector<Dictionary const*> result;
    for (auto const& element : *found->second.array()) {
        if (!element.dictionary())
            return std::nullopt;
        result.push_back(element.dictionary());
    }
    return result;
}

std::string const* textAt(Dictionary const& dictionary, std::string_view key)
{
    auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : found->second.string();
}

// The blob is itself a serialised property list, so it is parsed anew. The text is returned as a
// copy because the parsed tree it sits in ends with this function. A parse error gives nothing, so
// one bad blob does not stop the walk in collect.
std::optional<std::string> configurationURL(PropertyList::Data const& data)
{
    try {
        auto const configuration = PropertyList::parse(data.bytes);
        auto const* root = configuration.dictionary();
        if (!root)
            return std::nullopt;
        auto const* url = dictionaryAt(*root, "url");
        if (!url)
            return std::nullopt;
        if (auto const* relative = textAt(*url, "relative"))
            return *relative;
    } catch (platform::PropertyListError const&) {
    }
    return std::nullopt;
}

// Walks dictionaries and arrays depth first and appends to urls, so the results of all branches
// land in one list.
void collect(PropertyList const& value, std::size_t depth, std::vector<std::string>& urls)
{
    // Bounds the recursion: the root counts as depth 1, and a value beyond the limit is skipped
    // while its shallower neighbours are still read.
    if (depth > platform::maximumPropertyListNesting)
        return;
    if (auto const* dictionary = value.dictionary()) {
        for (auto const& [key, member] : *dictionary) {
            // Only a "Configuration" that holds data is decoded. One that is a dictionary or array
            // goes to the other branch and is searched like any member.
            if (key == "Configuration" && member.data()) {
                if (auto url = configurationURL(*member.data()))
                    urls.push_back(std::move(*url));
            } else {
                collect(member, depth + 1, urls);
            }
        }
    } else if (auto const* array = value.array()) {
        for (auto const& element : *array)
            collect(element, depth + 1, urls);
    }
}

// Keeps first-seen order and makes the list's size a count of distinct Spaces, which othersMayWear
// relies on.
void appendOnce(std::vector<std::string>& list, std::string const& space)
{
    if (std::find(list.begin(), list.end(), space) == list.end())
        list.push_back(space);
}

}

std::vector<std::string> pictureURLs(PropertyList const& value)
{
    std::vector<std::string> urls;
    collect(value, 1, urls);
    return urls;
}

// Nothing means the configuration lacks a readable monitor list; an empty Spaces means the list
// was read but held no Space for this display.
std::optional<Spaces> spaces(std::string_view display, bool isMain, std::set<std::string, std::less<>> const& connected, Dictionary const& config)
{
    auto const* management = dictionaryAt(config, "Management Data");
    if (!management)
        return std::nullopt;
    auto const monitors = dictionariesAt(*management, "Monitors");
    if (!monitors)
        return std::nullopt;
    Spaces result;
    for (auto const* monitor : *monitors) {
        auto const* identifier = textAt(*monitor, "Display Identifier");
        std::string const id = identifier ? *identifier : std::string();
        bool const matches = id == display || (isMain && id == "Main");
        // Monitors that do not match are kept only for the main display, and only when not
        // connected. Say the main display is A and A and B are connected: "Main" and A fill
        // desktops, an unconnected C fills adrift, and B is skipped. For any other display only
        // its own id matches.
        if (!matches && !(isMain && !connected.contains(id) && id != "Main"))
            continue;
        // A monitor whose "Spaces" is missing or malformed adds nothing, and the remaining
        // monitors are still read.
        for (auto const* space : dictionariesAt(*monitor, "Spaces").value_or(std::vector<Dictionary const*> {})) {
            auto const* uuid = textAt(*space, "uuid");
            if (!uuid)
                continue;
            // A missing or non-integer type counts as 0. A non-zero one sets the flag for the
            // whole result, and the Space is still listed below.
            if (auto type = space->find("type"); type != space->end() && type->second.integer().value_or(0) != 0)
                result.fullScreen = true;
            appendOnce(matches ? result.desktops : result.adrift, *uuid);
        }
    }
    return result;
}

// Has three answers: true or false when the store holds picture URLs for the Space, nothing when
// it has no entry or no URL could be read. Callers must keep nothing apart from false.
std::optional<bool> wears(std::string_view folderPath, std::string_view space, std::string_view display, Dictionary const& store, bool ownOnly)
{
    auto const* spacesEntry = dictionaryAt(store, "Spaces");
    auto const* spaceEntry = spacesEntry ? dictionaryAt(*spacesEntry, space) : nullptr;
    if (!spaceEntry)
        return std::nullopt;
    Dictionary const* entry = nullptr;
    if (auto const* displays = dictionaryAt(*spaceEntry, "Displays"))
        entry = dictionaryAt(*displays, display);
    // "Default" stands in only when the display has no entry of its own; an entry without pictures
    // does not fall back. With ownOnly set, a missing entry ends the search, so a default is not
    // taken as proof for this display.
    if (!entry) {
        if (ownOnly)
            return std::nullopt;
        entry = dictionaryAt(*spaceEntry, "Default");
    }
    std::vector<std::string> urls;
    if (entry) {
        if (auto desktop = entry->find("Desktop"); desktop != entry->end())
            urls = pictureURLs(desktop->second);
    }
    if (urls.empty())
        return std::nullopt;
    // The stored URL may hold the path plain or percent-encoded, such as a space written as %20,
    // so both forms are looked for. One matching URL is enough.
    auto const encoded = platform::URL::percentEncodedPath(folderPath);
    return std::any_of(urls.begin(), urls.end(), [&](std::string const& url) {
        return url.find(folderPath) != std::string::npos || url.find(encoded) != std::string::npos;
    });
}

bool othersMayWear(std::string_view folderPath, std::string_view display, bool isMain, std::set<std::string, std::less<>> const& connected,
    std::optional<Dictionary> const& config, std::optional<Dictionary> const& store)
{
    if (!config)
        return false;
    auto const found = spaces(display, isMain, connected, *config);
    if (!found)
        return false;
    // A lone Space has no others to ask about. One desktop and nothing adrift ends here, while one
    // of each goes on, as does a lone Space when fullScreen is set.
    if (found->desktops.size() + found->adrift.size() <= 1 && !found->fullScreen)
        return false;
    // Without a store only the number of own desktops decides; adrift Spaces are left out.
    if (!store)
        return found->desktops.size() > 1;
    // An empty optional is unequal to false, so only a definite false from wears rules an own
    // Space out.
    for (auto const& space : found->desktops) {
        // A Space the store does not describe may still wear it.
        if (wears(folderPath, space, display, *store, false) != false)
            return true;
    }
    // Adrift Spaces need a definite true from an entry for this display; an unknown answer does
    // not count here, unlike above.
    for (auto const& space : found->adrift) {
        if (wears(folderPath, space, display, *store, true) == true)
            return true;
    }
    return false;
}

// Counts certain matches only. A Space with an unknown answer adds 0, so the count can be 0 while
// othersMayWear is true.
int wearing(std::string_view folderPath, std::string_view display, bool isMain, std::set<std::string, std::less<>> const& connected,
    std::optional<Dictionary> const& config, std::optional<Dictionary> const& store)
{
    if (!config || !store)
        return 0;
    auto const found = spaces(display, isMain, connected, *config);
    if (!found)
        return 0;
    int count = 0;
    for (auto const& space : found->desktops)
        count += wears(folderPath, space, display, *store, false) == true ? 1 : 0;
    for (auto const& space : found->adrift)
        count += wears(folderPath, space, display, *store, true) == true ? 1 : 0;
    return count;
}

}
