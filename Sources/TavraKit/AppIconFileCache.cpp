/*
 * Names the cached icon pictures and sorts out the stale ones. A name joins a readable bundle id
 * to a hash of path, version, modification time and style, so a change to one of them leads to a
 * new name. The old picture is then no longer among the wanted names, and `unwanted` lists it.
 */
#include "TavraKit/AppIconFileCache.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras::AppIconFileCache {

namespace {

constexpr std::size_t maxIDCharacters = 100;
constexpr std::string_view suffix = ".png";

// Replaces what is not a letter, number, "." or "-" with "_", so "com.a/b" becomes "com.a_b", and
// stops after 100 characters. A missing or empty id becomes "app".
std::string cleaned(std::optional<std::string> const& bundleID)
{
    std::string result;
    if (bundleID) {
        std::size_t count = 0;
        for (auto const& character : platform::characters(*bundleID)) {
            if (count++ == maxIDCharacters)
                break;
            bool const kept = character == "." || character == "-" || platform::isLetterOrNumber(character);
            result += kept ? character : "_";
        }
    }
    return result.empty() ? "app" : result;
}

}

std::string hashText(std::uint64_t hash)
{
    return platform::format("%llx", static_cast<unsigned long long>(hash));
}

std::string fileName(AppFingerprint const& app, std::string_view styleKey)
{
    // The line breaks keep neighbouring fields apart; without them path "A1" with version "2"
    // would hash like path "A" with version "12".
    std::string const hashed = app.path + "\n" + app.version + "\n" + platform::swiftDescription(app.modified) + "\n" + std::string(styleKey);
    return cleaned(app.bundleID) + "-" + hashText(fnv1a(hashed)) + "." + std::string(fileExtension);
}

std::optional<std::string> bundleID(std::string_view name)
{
    if (!name.ends_with(suffix))
        return std::nullopt;
    name.remove_suffix(suffix.size());
    // The last dash is the one before the hash, since a cleaned id may hold dashes itself:
    // "my-tool-1f.png" gives "my-tool".
    auto const dash = name.rfind('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    auto const tail = name.substr(dash + 1);
    bool const hex = std::all_of(tail.begin(), tail.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); });
    auto const id = name.substr(0, dash);
    // "app" is what a missing id was written as, so it names no bundle.
    if (!hex || id.empty() || id == "app")
        return std::nullopt;
    return std::string(id);
}

std::vector<std::string> unwanted(std::vector<std::string> const& names, std::set<std::string> const& wanted)
{
    std::vector<std::string> result;
    for (auto const& name : names) {
        if (name.ends_with(suffix) && !wanted.contains(name))
            result.push_back(name);
    }
    // UTF-8 byte order is code-point order.
    std::sort(result.begin(), result.end());
    return result;
}

}
