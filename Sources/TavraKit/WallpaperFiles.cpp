/*
 * Names the generated desktop pictures, recognises them again and chooses which ones can go. The
 * shared prefix ties the three together: name() puts it in front, while isTavras() and stale()
 * disregard files without it.
 */
#include "TavraKit/WallpaperFiles.hpp"

#include "TavraKit/AppIconFileCache.hpp"

#include <algorithm>

namespace tavras::WallpaperFiles {

std::string name(std::string_view identity, int pixelWidth, int pixelHeight, bool pixelArt)
{
    // The identity enters as a hash and the size as plain numbers, so a 2560 by 1440 photo ends in
    // "-2560x1440.jpg".
    return std::string(prefix) + AppIconFileCache::hashText(AppIconFileCache::fnv1a(identity)) + "-" + std::to_string(pixelWidth) + "x"
        + std::to_string(pixelHeight) + (pixelArt ? ".png" : ".jpg");
}

bool isTavras(std::optional<platform::URL> const& url, platform::URL const& folder)
{
    if (!url || !url->isFileURL())
        return false;
    // Both paths are standardized before comparing, so that different spellings of one folder
    // still match.
    auto const path = url->standardizedFileURL().path();
    auto const slash = path.rfind('/');
    if (slash == std::string::npos)
        return false;
    // For a file in the root folder the part before the slash would be empty, so "/" is put in.
    auto const parent = slash == 0 ? std::string("/") : path.substr(0, slash);
    if (parent != folder.standardizedFileURL().path())
        return false;
    return std::string_view(path).substr(slash + 1).starts_with(prefix);
}

std::vector<std::string> stale(std::vector<Entry> const& existing, std::set<std::string, std::less<>> const& inUse)
{
    std::vector<Entry> spare;
    for (auto const& entry : existing) {
        if (entry.name.starts_with(prefix) && !inUse.contains(entry.name))
            spare.push_back(entry);
    }
    // Newest first; the stable sort keeps files of equal date in the order they came.
    std::stable_sort(spare.begin(), spare.end(), [](Entry const& a, Entry const& b) { return a.modified > b.modified; });
    std::vector<std::string> result;
    // Skips the newest spare files, which stay: of ten spare files, the last two are returned.
    // Files in use were left out above and don't count towards the eight.
    for (std::size_t i = spareFiles; i < spare.size(); ++i)
        result.push_back(spare[i].name);
    return result;
}

}
