/*
 * Turns a browser tab's title and address into a song or video with, where known, an artist and a
 * thumbnail. `parse` picks the site by host, after taking any unread count off the title, and each
 * site then has its own rules for the rest. A page that fails its site's rules gives nothing, but
 * a missing thumbnail alone doesn't reject it.
 */
#include "TavraKit/Moments/MediaSiteTitle.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras::MediaSiteTitle {

namespace {

constexpr std::string_view videoEnding = " - YouTube";
constexpr std::string_view videoMusicEnding = " - YouTube Music";

// "(3) Song" reads as "Song"; "(live) Song" stays as it is.
std::string withoutUnreadCount(std::string const& text)
{
    if (!text.starts_with('('))
        return text;
    auto const close = text.find(')');
    if (close == std::string::npos)
        return text;
    // For "(3) Song" the bracket closes at 2, so this takes the one character between the
    // brackets.
    auto const count = platform::characters(std::string_view(text).substr(1, close - 1));
    if (!std::all_of(count.begin(), count.end(), [](std::string const& c) { return platform::isNumber(c); }))
        return text;
    return platform::trimmed(std::string_view(text).substr(close + 1));
}

std::optional<platform::URL> youTubeThumbnail(platform::URL const& url)
{
    auto const items = url.queryItems();
    auto const v = std::find_if(items.begin(), items.end(), [](auto const& item) { return item.name == "v"; });
    // The value becomes part of the thumbnail's path, so only 11 characters from letters, digits,
    // "-" and "_" are let through; a slash or a percent sign would change the address.
    if (v == items.end() || !v->value || v->value->size() != 11)
        return std::nullopt;
    for (char c : *v->value) {
        bool const allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!allowed)
            return std::nullopt;
    }
    return platform::URL::parse("https://" + std::string(hosts::videoThumbnails) + "/vi/" + *v->value + "/hqdefault.jpg");
}

std::optional<std::string> withoutEnding(std::string const& text, std::string_view ending)
{
    if (!text.ends_with(ending))
        return std::nullopt;
    return platform::trimmed(std::string_view(text).substr(0, text.size() - ending.size()));
}

}

std::optional<Parsed> parse(std::string_view title, std::string_view url)
{
    auto const address = platform::URL::parse(url);
    if (!address || !address->host())
        return std::nullopt;
    // The known hosts are lower case and compared exactly, so the address's host must be lowered
    // first.
    auto const host = platform::lowercased(*address->host());
    auto const text = withoutUnreadCount(platform::trimmed(title));

    if (host == hosts::videoMusic) {
        auto const song = withoutEnding(text, videoMusicEnding);
        // A title without the ending is refused, and so is one where only the site's own name is
        // left in place of a song.
        if (!song || song->empty() || *song == "YouTube Music")
            return std::nullopt;
        return Parsed { *song, std::nullopt, youTubeThumbnail(*address) };
    }
    if (std::find(std::begin(hosts::video), std::end(hosts::video), host) != std::end(hosts::video)) {
        if (address->pathAsWritten() != "/watch")
            return std::nullopt;
        auto const video = withoutEnding(text, videoEnding);
        if (!video || video->empty())
            return std::nullopt;
        // Music videos are titled artist, separator, title.
        auto const parts = platform::split(*video, " - ");
        // "Artist - Song" is split only when there are exactly two parts. With three it is unclear
        // where the artist ends, so the whole text stays the title.
        if (parts.size() == 2)
            return Parsed { std::string(parts[1]), std::string(parts[0]), youTubeThumbnail(*address) };
        return Parsed { *video, std::nullopt, youTubeThumbnail(*address) };
    }
    if (host == hosts::streamingPlayer) {
        constexpr std::string_view bullet = " \u2022 ";
        auto const at = text.find(bullet);
        // "Song • A • B" is cut at the first bullet: the title is "Song" and the artist "A • B".
        if (at == std::string::npos || at == 0)
            return std::nullopt;
        // The artist is every further part, joined again as it stood.
        return Parsed { text.substr(0, at), text.substr(at + bullet.size()), std::nullopt };
    }
    return std::nullopt;
}

}
