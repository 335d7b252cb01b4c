/*
 * Keeps the fixed facts about each player in one table, which the three public functions read
 * through `facts`. The texts are literals, so the views returned stay valid for the whole run.
 */
#include "TavraKit/Moments/MusicPlayer.hpp"

namespace tavras {

namespace {

struct PlayerFacts {
    std::string_view title;
    std::string_view bundleID;
    std::optional<std::string_view> announcement;
};

PlayerFacts const& facts(MusicPlayer player)
{
    // Rows are found by enum value, so they must follow the order of `MusicPlayer`, and a new
    // player needs a row here.
    static PlayerFacts const table[] = {
        { "Music", "com.apple.Music", "com.apple.Music.playerInfo" },
        { "Spotify", "com.spotify.client", "com.spotify.client.PlaybackStateChanged" },
        { "Google Chrome", "com.google.Chrome", std::nullopt },
        { "Opera", "com.operasoftware.Opera", std::nullopt },
        { "Safari", "com.apple.Safari", std::nullopt },
    };
    return table[static_cast<int>(player)];
}

}

std::string_view title(MusicPlayer player)
{
    return facts(player).title;
}

std::string_view bundleID(MusicPlayer player)
{
    return facts(player).bundleID;
}

std::optional<std::string_view> announcement(MusicPlayer player)
{
    return facts(player).announcement;
}

}
