/*
 * Turns a raw badge text into what a tile shows: it trims, drops blanks and identifiers, caps pure
 * numbers and shortens other long texts.
 */
#include "TavraKit/DockBadge.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tavras::DockBadge {

std::optional<std::string> text(std::optional<std::string> const& raw)
{
    if (!raw)
        return std::nullopt;
    auto const shown = platform::trimmed(*raw);
    if (shown.empty() || isIdentifier(shown))
        return std::nullopt;
    // Bytes that are all ASCII digits are also characters that are: a
    // combining mark after a digit is never an ASCII byte.
    if (std::all_of(shown.begin(), shown.end(), platform::isASCIIDigit)) {
        long long value = 0;
        auto const [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
        // A digit run too long for `long long` sets `error` and so also ends as "999+". Going
        // through the number drops leading zeros: "007" shows "7".
        if (error == std::errc() && end == shown.data() + shown.size() && value <= largestCount)
            return std::to_string(value);
        return std::to_string(largestCount) + "+";
    }
    if (platform::characterCount(shown) <= longestText)
        return shown;
    // One character is given up for the ellipsis, so the nine of "Available" become "Availab…",
    // eight in all.
    return platform::prefixCharacters(shown, longestText - 1) + "\u2026";
}

bool isIdentifier(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        auto const dot = text.find('.', start);
        // A trailing or doubled dot yields an empty piece, which the last test rejects.
        pieces.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // The first piece must be two or more letters, so "1.2.3" is no identifier and still shows as
    // a badge.
    if (pieces.size() < 3 || pieces.front().size() < 2 || !std::all_of(pieces.front().begin(), pieces.front().end(), platform::isASCIILetter))
        return false;
    return std::all_of(pieces.begin(), pieces.end(), [](std::string_view piece) {
        return !piece.empty() && std::all_of(piece.begin(), piece.end(), [](char c) { return platform::isASCIILetterOrDigit(c) || c == '-' || c == '_'; });
    });
}

bool refreshesWhileShown(bool isOut, bool covered, MotionHold hold)
{
    return isOut && !covered && hold != MotionHold::freeze;
}

}
