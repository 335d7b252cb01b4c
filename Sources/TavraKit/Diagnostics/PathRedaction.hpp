#pragma once

#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// Shortens file-system paths in free text line by line: the first path root
// on a line ("~/", "/Users/", "/Volumes/", the temporary folders) becomes a
// fixed short form, and the rest of that line is dropped with the names
// below it. Positions count user-perceived characters.
namespace PathRedaction {

// The elision mark "<…>" that stands for the rest of a path and its line.
inline constexpr std::string_view elision = "<\u2026>";

// One line's path as it is shortened: bytes [begin, end) of the text, from
// the root to the end of the line, become `shortForm`.
struct Shortened {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string shortForm;

    bool operator==(Shortened const&) const = default;
};

// `knownFolders` are home-folder names shown in the clear, compared
// case-sensitively. `homeTildes` are the ascending byte offsets of each "~"
// that the caller wrote for the home folder itself: "~/" there is a root
// whatever stands before it, where a "~" of the text's own needs a boundary.
std::string redact(std::string_view text, std::set<std::string> const& knownFolders, std::span<std::size_t const> homeTildes = {});
// The same as the paths it shortens, in text order.
std::vector<Shortened> shortenedPaths(std::string_view text, std::set<std::string> const& knownFolders, std::span<std::size_t const> homeTildes = {});

}

}
