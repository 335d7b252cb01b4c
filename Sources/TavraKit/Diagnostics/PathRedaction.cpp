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
    // In bytes from the start of the line.
    std::size_t offset = 0;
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
    std::size_t offset = 0;
    for (std::size_t position = 0; position < line.size(); offset += line[position++].size()) {
        for (auto const root : roots) {
            if (!rootAt(line, position, root))
                continue;
            // Only "~/" needs a boundary: "a~/b" is no home path.
            if (root == "~/" && position > 0) {
                auto const& before = line[position - 1];
                if (before == "~" || platform::isLetterOrNumber(before))
                    continue;
            }
            return RootFound { offset, root };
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

// `homeTildes` are those on this line, counted from the start of the text
// where the line starts at `lineStart`.
std::string redactLine(std::string_view line, std::size_t lineStart, std::span<std::size_t const> homeTildes, std::set<std::string> const& knownFolders)
{
    auto found = firstRoot(platform::characters(line));
    for (auto const tilde : homeTildes) {
        auto const offset = tilde - lineStart;
        if (found && found->offset <= offset)
            break;
        if (line.substr(offset).starts_with("~/")) {
            found = RootFound { offset, "~/" };
            break;
        }
    }
    if (!found)
        return std::string(line);
    auto const rest = platform::characters(line.substr(found->offset + found->root.size()));
    return std::string(line.substr(0, found->offset)) + shorten(rest, found->root, knownFolders);
}

}

std::string PathRedaction::redact(std::string_view text, std::set<std::string> const& knownFolders, std::span<std::size_t const> homeTildes)
{
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        auto const end = text.find('\n', start);
        auto const line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        auto const firstTilde = std::lower_bound(homeTildes.begin(), homeTildes.end(), start);
        auto const lineTildes = std::span(firstTilde, std::lower_bound(firstTilde, homeTildes.end(), start + line.size()));
        result += redactLine(line, start, lineTildes, knownFolders);
        if (end == std::string_view::npos)
            break;
        result += '\n';
        start = end + 1;
    }
    return result;
}

}
