#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavras::platform {

// A node of an HTML document as a tolerant parser repairs it: names in
// lower case, character entities decoded, nothing loaded from outside.
struct HTMLNode {
    enum class Kind { element, text, comment, other };

    Kind kind = Kind::other;
    // An element's local name.
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // A text or comment node's text.
    std::string text;
    std::vector<HTMLNode> children;

    std::optional<std::string> attribute(std::string_view attributeName) const;
};

// The most attribute items of one start tag that are read, malformed items
// and repeated names counted as any other; the rest are left out before
// parsing, since the parser takes time in the square of a tag's attributes.
inline constexpr std::size_t mostAttributes = 1000;

// The root element of the document, or nothing when the text gives none.
// Text outside any element is kept as written, not put in a paragraph.
// A node deeper than `deepest` below the root comes back as a text node
// holding all the text inside it, so that a deep document cannot make a
// deep tree. A start tag keeps what its first mostAttributes attribute
// items give, malformed and repeated ones counted.
std::optional<HTMLNode> parseHTML(std::string_view html, std::size_t deepest);

}
