/*
 * Reads version numbers and the changelog, picks the entries for the what's-new window and checks
 * the update feed's settings. Changelog::parse splits the text into lines, has each "## " heading
 * read as a version with a subtitle, and collects the notes below it in the entry that is open.
 * WhatsNew::entries then filters such entries by version order. Comparison and hash both treat
 * missing parts as 0, so versions that are equal also hash alike.
 */
#include "TavraKit/Updates/AppVersion.hpp"

#include "Platform/Base64.hpp"
#include "Platform/Text.hpp"
#include "Platform/URL.hpp"

#include <algorithm>
#include <charconv>

namespace tavras {

std::optional<AppVersion> AppVersion::parse(std::string_view text)
{
    auto const trimmed = platform::trimmedWhitespace(text);
    AppVersion version;
    std::size_t start = 0;
    while (true) {
        auto const dot = trimmed.find('.', start);
        std::string_view const piece = std::string_view(trimmed).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // An empty piece covers an empty text, "1..2" and a trailing dot as in "1.". The digit
        // test also keeps out a minus sign, which from_chars would accept.
        if (piece.empty() || !std::ranges::all_of(piece, [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        std::int64_t value = 0;
        auto const [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Digits alone can still exceed 64 bits; such a number makes the whole version unreadable.
        if (error != std::errc {} || end != piece.data() + piece.size())
            return std::nullopt;
        version.parts.push_back(value);
        if (dot == std::string::npos)
            return version;
        start = dot + 1;
    }
}

std::string AppVersion::description() const
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? "." : "") + std::to_string(parts[i]);
    return text;
}

std::strong_ordering AppVersion::operator<=>(AppVersion const& other) const
{
    // Runs to the longer list and reads 0 past the end of the shorter one: 1.2 against 1.2.1 is
    // decided at the third part, 0 against 1.
    auto const length = std::max(parts.size(), other.parts.size());
    for (std::size_t i = 0; i < length; ++i) {
        auto const a = i < parts.size() ? parts[i] : 0;
        auto const b = i < other.parts.size() ? other.parts[i] : 0;
        if (a != b)
            return a <=> b;
    }
    return std::strong_ordering::equal;
}

std::size_t AppVersion::hash() const
{
    // Trailing zeros are left out because equality ignores them: 1.2 and 1.2.0 must give the same
    // hash, or hashed containers would hold both.
    auto length = parts.size();
    while (length > 0 && parts[length - 1] == 0)
        --length;
    std::size_t seed = std::hash<std::size_t> {}(length);
    for (std::size_t i = 0; i < length; ++i)
        seed ^= std::hash<std::int64_t> {}(parts[i]) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

std::string_view closeTitle(WhatsNewOpening opening)
{
    return opening == WhatsNewOpening::afterUpdate ? "Continue" : "Done";
}

namespace {

// Passes repeat until one removes nothing, since taking one mark away can expose another. "–
// (Spring)" loses the dash and the closing bracket in the first pass, the space and the opening
// bracket in the second. The marks are strings, not chars, because the long dashes take several
// bytes in UTF-8.
std::string strippedAtEnds(std::string_view text, std::vector<std::string_view> const& characters)
{
    bool changed = true;
    while (changed && !text.empty()) {
        changed = false;
        for (auto c : characters) {
            if (text.starts_with(c)) {
                text.remove_prefix(c.size());
                changed = true;
            }
            if (text.ends_with(c)) {
                text.remove_suffix(c.size());
                changed = true;
            }
        }
    }
    return std::string(text);
}

std::optional<std::pair<AppVersion, std::string>> heading(std::string_view text)
{
    while (text.starts_with(' '))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    auto const space = text.find(' ');
    auto const first = text.substr(0, space);
    // Accepts decorated versions: "[v1.2.0]" is stripped to "1.2.0". A word such as "[Unreleased]"
    // fails to parse, and the heading then yields nothing.
    auto const version = AppVersion::parse(strippedAtEnds(first, { "[", "]", "v" }));
    if (!version)
        return std::nullopt;
    if (space == std::string_view::npos)
        return std::pair { *version, std::string() };
    return std::pair { *version, strippedAtEnds(text.substr(space + 1), { " ", "-", "\u2013", "\u2014", "(", ")" }) };
}

std::vector<std::string> lines(std::string_view text)
{
    std::vector<std::string> result;
    std::string line;
    for (auto const& character : platform::characters(text)) {
        auto const scalars = platform::scalars(character);
        if (!scalars.empty() && platform::isNewline(scalars.front())) {
            result.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is emptied before the next line
            // is gathered.
            line.clear();
        } else {
            line += character;
        }
    }
    // The last line needs no newline after it, and an empty text still yields one empty line.
    result.push_back(std::move(line));
    return result;
}

}

std::vector<ChangelogEntry> Changelog::parse(std::string_view text)
{
    std::vector<ChangelogEntry> entries;
    std::optional<ChangelogEntry> current;
    auto const finish = [&] {
        if (current)
            entries.push_back(std::move(*current));
        // Moving out of the optional leaves it engaged; the reset is what closes the entry.
        current.reset();
    };
    for (auto const& line : lines(text)) {
        auto const trimmed = platform::trimmedWhitespace(line);
        if (trimmed.starts_with("## ")) {
            finish();
            // When the heading can't be read no entry is open, so the notes below it are dropped
            // instead of joining the previous version.
            if (auto const read = heading(std::string_view(trimmed).substr(3)))
                current = ChangelogEntry { read->first, read->second, {} };
        } else if (trimmed.starts_with("# ")) {
            // A top-level title closes the entry as well, and notes after it are ignored until the
            // next readable heading.
            finish();
        } else if (trimmed.starts_with("- ") || trimmed.starts_with("* ")) {
            if (current)
                current->notes.push_back(trimmed.substr(2));
        } else if (!trimmed.empty() && line.starts_with(' ')) {
            // An indented line continues the latest note. The indent is looked for in the
            // untrimmed line, and an indented "- " line has already been taken as a note of its
            // own.
            if (current && !current->notes.empty())
                current->notes.back() += " " + trimmed;
        }
    }
    finish();
    return entries;
}

std::vector<ChangelogEntry> WhatsNew::entries(std::vector<ChangelogEntry> const& changelog, AppVersion const& running,
    std::optional<AppVersion> const& lastSeen, bool isFirstLaunch)
{
    std::vector<ChangelogEntry> shown;
    if (isFirstLaunch || (lastSeen && *lastSeen >= running))
        return shown;
    for (auto const& entry : changelog) {
        // The lower bound is exclusive and the upper one inclusive: last seen 1.1 and running 1.3
        // show 1.2 and 1.3, but neither 1.1 nor 1.4. With no version last seen, just the running
        // version's entry is wanted.
        bool const wanted = lastSeen ? (*lastSeen < entry.version && entry.version <= running) : entry.version == running;
        if (wanted)
            shown.push_back(entry);
    }
    return shown;
}

bool UpdateFeed::isConfigured(std::optional<std::string> const& feedURL, std::optional<std::string> const& publicKey, bool allowsLocalFeed)
{
    if (!feedURL || !publicKey)
        return false;
    auto const url = platform::URL::parse(*feedURL);
    if (!url)
        return false;
    auto const scheme = url->scheme();
    auto const host = url->host();
    bool const secure = scheme == "https";
    // Plain http needs both the permission and this literal address; "localhost" is refused.
    bool const local = allowsLocalFeed && scheme == "http" && host == "127.0.0.1";
    if (!secure && !local)
        return false;
    if (!host || host->find('.') == std::string::npos)
        return false;
    // Upper-casing first finds the placeholder word in whatever case it is written.
    if (platform::uppercased(*feedURL).find("REPLACE") != std::string::npos)
        return false;
    auto const key = platform::base64Decoded(platform::trimmedWhitespace(*publicKey));
    return key && key->size() == 32;
}

}
