#include "TavraKit/Diagnostics/PathRedaction.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tavras {

namespace {

using Characters = std::vector<std::string>;

constexpr std::array<std::string_view, 5> roots { "~/", "/Users/", "/Volumes/", "/private/var/folders/", "/var/folders/" };

struct RootFound {
    std::size_t position = 0;
    std::string_view root;
};

// Roots are ASCII, so each byte is one character of theirs.
bool rootAt(Characters const& line, std::size_t position, std::string_view root)
{
    if (line.size() - position < root.size())
        return false;
    for (std::size_t i = 0; i < root.size(); ++i) {
        if (line[position + i] != std::string_view(&root[i], 1))
            return false;
    }
    return true;
}

std::optional<RootFound> firstRoot(Characters const& line)
{
    for (std::size_t position = 0; position < line.size(); ++position) {
        for (auto const root : roots) {
            if (!rootAt(line, position, root))
                continue;
            // Only "~/" needs a boundary: "a~/b" is no home path.
            if (root == "~/" && position > 0) {
                auto const& before = line[position - 1];
                if (before == "~" || platform::isLetterOrNumber(before))
                    continue;
            }
            return RootFound { position, root };
        }
    }
    return std::nullopt;
}

bool holds(Characters const& rest, std::string_view character)
{
    for (auto const& c : rest) {
        if (c == character)
            return true;
    }
    return false;
}

std::string shorten(Characters const& rest, std::string_view root, std::set<std::string> const& knownFolders)
{
    std::string const elided = "/" + std::string(PathRedaction::elision);
    if (root == "~/") {
        if (rest.empty())
            return "~/";
        for (auto const& folder : knownFolders) {
            auto const name = platform::characters(folder);
            if (name.empty() || rest.size() < name.size() || !std::equal(name.begin(), name.end(), rest.begin()))
                continue;
            if (rest.size() == name.size())
                return "~/" + folder;
            if (rest[name.size()] == "/" || rest[name.size()] == " ")
                return "~/" + folder + elided;
        }
        return "~/" + std::string(PathRedaction::elision);
    }
    if (root == "/Users/")
        return holds(rest, "/") || holds(rest, " ") ? "/Users/<user>" + elided : "/Users/<user>";
    if (root == "/Volumes/")
        return holds(rest, "/") ? "/Volumes/<disk>" + elided : "/Volumes/<disk>";
    return std::string(root) + std::string(PathRedaction::elision);
}

std::string redactLine(std::string_view line, std::set<std::string> const& knownFolders)
{
    auto const characters = platform::characters(line);
    auto const found = firstRoot(characters);
    if (!found)
        return std::string(line);
    std::string result;
    for (std::size_t i = 0; i < found->position; ++i)
        result += characters[i];
    Characters const rest(characters.begin() + static_cast<std::ptrdiff_t>(found->position + found->root.size()), characters.end());
    return result + shorten(rest, found->root, knownFolders);
}

}

std::string PathRedaction::redact(std::string_view text, std::set<std::string> const& knownFolders)
{
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        auto const end = text.find('\n', start);
        result += redactLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), knownFolders);
        if (end == std::string_view::npos)
            break;
        result += '\n';
        start = end + 1;
    }
    return result;
}

}
