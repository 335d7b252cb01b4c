#include "TavraKit/Diagnostics/PathRedaction.hpp"

#include "Platform/CharacterBoundaries.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tavras {

namespace {

constexpr std::array<std::string_view, 5> roots { "~/", "/Users/", "/Volumes/", "/private/var/folders/", "/var/folders/" };

// One line of the text, read with the character boundaries of the whole
// text: those are the line's own, since a line feed is a character by
// itself, but for the end of a line that ends in a carriage return, which
// the line feed joins. A long line is not split into characters: the roots
// and the signs looked for are found by their bytes, then held to whole
// characters at both ends.
struct Line {
    std::string_view text;
    std::size_t begin = 0;
    std::size_t end = 0;
    platform::CharacterBoundaries const& boundaries;

    bool isBoundary(std::size_t at) const { return at == end || boundaries.isBoundary(at); }

    // Whether the characters from `at` on are those of `characters`,
    // before the end of the line.
    bool charactersAt(std::size_t at, std::string_view characters) const
    {
        return end - at >= characters.size() && text.substr(at, characters.size()) == characters && isBoundary(at) && isBoundary(at + characters.size());
    }

    bool holds(std::size_t from, char character) const
    {
        for (auto at = text.find(character, from); at < end; at = text.find(character, at + 1)) {
            if (charactersAt(at, std::string_view(&character, 1)))
                return true;
        }
        return false;
    }
};

struct RootFound {
    std::size_t offset = 0;
    std::string_view root;
};

std::optional<RootFound> firstRoot(Line const& line)
{
    for (auto at = line.text.find_first_of("~/", line.begin); at < line.end; at = line.text.find_first_of("~/", at + 1)) {
        for (auto const root : roots) {
            if (!line.charactersAt(at, root))
                continue;
            // Only "~/" needs a boundary: "a~/b" is no home path.
            if (root == "~/" && at > line.begin) {
                auto const start = line.boundaries.previous(at);
                auto const before = line.text.substr(start, at - start);
                if (before == "~" || platform::isLetterOrNumber(before))
                    continue;
            }
            return RootFound { at, root };
        }
    }
    return std::nullopt;
}

// The rest is what follows the root on its line, from `rest` on.
std::string shorten(Line const& line, std::size_t rest, std::string_view root, std::set<std::string> const& knownFolders)
{
    std::string const elided = "/" + std::string(PathRedaction::elision);
    if (root == "~/") {
        if (rest == line.end)
            return "~/";
        for (auto const& folder : knownFolders) {
            if (folder.empty() || !line.charactersAt(rest, folder))
                continue;
            auto const after = rest + folder.size();
            if (after == line.end)
                return "~/" + folder;
            if (line.charactersAt(after, "/") || line.charactersAt(after, " "))
                return "~/" + folder + elided;
        }
        return "~/" + std::string(PathRedaction::elision);
    }
    if (root == "/Users/")
        return line.holds(rest, '/') || line.holds(rest, ' ') ? "/Users/<user>" + elided : "/Users/<user>";
    if (root == "/Volumes/")
        return line.holds(rest, '/') ? "/Volumes/<disk>" + elided : "/Volumes/<disk>";
    return std::string(root) + std::string(PathRedaction::elision);
}

// `homeTildes` are those on this line.
std::optional<PathRedaction::Shortened> shortenedLine(Line const& line, std::span<std::size_t const> homeTildes, std::set<std::string> const& knownFolders)
{
    auto found = firstRoot(line);
    for (auto const tilde : homeTildes) {
        if (found && found->offset <= tilde)
            break;
        if (line.text.substr(tilde, line.end - tilde).starts_with("~/")) {
            found = RootFound { tilde, "~/" };
            break;
        }
    }
    if (!found)
        return std::nullopt;
    return PathRedaction::Shortened { found->offset, line.end, shorten(line, found->offset + found->root.size(), found->root, knownFolders) };
}

}

std::vector<PathRedaction::Shortened> PathRedaction::shortenedPaths(std::string_view text, std::set<std::string> const& knownFolders,
    std::span<std::size_t const> homeTildes)
{
    platform::CharacterBoundaries const boundaries(text);
    std::vector<Shortened> paths;
    std::size_t start = 0;
    while (true) {
        auto const end = std::min(text.find('\n', start), text.size());
        auto const firstTilde = std::lower_bound(homeTildes.begin(), homeTildes.end(), start);
        auto const lineTildes = std::span(firstTilde, std::lower_bound(firstTilde, homeTildes.end(), end));
        if (auto path = shortenedLine(Line { text, start, end, boundaries }, lineTildes, knownFolders))
            paths.push_back(std::move(*path));
        if (end == text.size())
            return paths;
        start = end + 1;
    }
}

std::string PathRedaction::redact(std::string_view text, std::set<std::string> const& knownFolders, std::span<std::size_t const> homeTildes)
{
    std::string result;
    result.reserve(text.size());
    std::size_t copied = 0;
    for (auto const& path : shortenedPaths(text, knownFolders, homeTildes)) {
        result.append(text.substr(copied, path.begin - copied));
        result += path.shortForm;
        copied = path.end;
    }
    result.append(text.substr(copied));
    return result;
}

}
