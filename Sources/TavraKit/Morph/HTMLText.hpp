#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// One styled piece of text, with the document's lines as "\n", tabs and bullets.
struct HTMLRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool monospace = false;
    // 1 to 6 inside h1 to h6.
    std::optional<int> heading;
    // The address of the enclosing kept link.
    std::optional<std::string> link;

    bool sameLook(HTMLRun const& other) const
    {
        return bold == other.bold && italic == other.italic && monospace == other.monospace && heading == other.heading && link == other.link;
    }

    bool operator==(HTMLRun const&) const = default;
};

// HTML documents as styled text runs. Scripts, styles, media and forms give
// nothing; only links to web and mail addresses are kept.
namespace HTMLText {

// Deeper nesting is not parsed.
inline constexpr int deepestNesting = 150;
// Below this depth a node is taken as its whole text.
inline constexpr int deepestWalk = 99;

std::set<std::string> const& dropped();
std::set<std::string> const& blocks();

// Nothing when the text cannot be parsed.
std::optional<std::vector<HTMLRun>> runs(std::string_view html);
// http, https and mailto addresses, trimmed, on one line.
std::optional<std::string> keptLink(std::optional<std::string_view> href);
// A quick estimate of the deepest element nesting, from the raw text.
int roughNesting(std::string_view html);

}

}
