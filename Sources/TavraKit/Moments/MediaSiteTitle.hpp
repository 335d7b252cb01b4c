#pragma once

#include "Platform/URL.hpp"

#include <optional>
#include <string>
#include <string_view>

// The tabs of the known media sites, recognised by their address's host,
// and their titles cleaned into a title and an artist.
namespace tavras::MediaSiteTitle {

struct Parsed {
    std::string title;
    std::optional<std::string> artist;
    // The video's thumbnail.
    std::optional<platform::URL> artworkURL;

    bool operator==(Parsed const&) const = default;
};

// The sites' hosts (lower case).
namespace hosts {
inline constexpr std::string_view video[] = { "youtube.com", "www.youtube.com", "m.youtube.com" };
inline constexpr std::string_view videoMusic = "music.youtube.com";
inline constexpr std::string_view streamingPlayer = "open.spotify.com";
inline constexpr std::string_view videoThumbnails = "i.ytimg.com";
}

// Nothing when the tab is no recognised media page.
std::optional<Parsed> parse(std::string_view title, std::string_view url);

}
