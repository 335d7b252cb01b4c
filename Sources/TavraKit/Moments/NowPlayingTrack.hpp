#pragma once

#include "Platform/Date.hpp"
#include "Platform/URL.hpp"
#include "TavraKit/Moments/MusicPlayer.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace tavras {

// Where playback stood at a known instant.
struct PlaybackPosition {
    double seconds = 0;
    platform::Date at {};

    bool operator==(PlaybackPosition const&) const = default;
};

// One browser tab as a tab reading addresses it.
struct BrowserTab {
    std::int64_t windowID = 0;
    // Counted from 1.
    std::int64_t index = 0;
    std::optional<std::int64_t> tabID;

    bool operator==(BrowserTab const&) const = default;
};

// A value of a player's report that is neither text nor number.
struct OtherReportValue {
    bool operator==(OtherReportValue const&) const = default;
};

// A player's state report: its notification's user info or the answer of
// the player-state script, by key.
using PlayerReportValue = std::variant<std::string, std::int64_t, double, OtherReportValue>;
using PlayerReport = std::map<std::string, PlayerReportValue>;

// One track or video as one player reports it.
struct NowPlayingTrack {
    MusicPlayer player = MusicPlayer::music;
    std::string title;
    std::optional<std::string> artist;
    std::optional<std::string> album;
    bool isPlaying = false;
    std::optional<double> durationSeconds;
    std::optional<std::string> trackID;
    std::optional<PlaybackPosition> position;
    // When playback of this song last began (new song, or resumed).
    std::optional<platform::Date> startedAt;
    std::optional<BrowserTab> tab;
    std::optional<platform::URL> artworkURL;

    static constexpr std::string_view bylineSeparator = " \u2014 ";
    // Read texts are cut to this many characters.
    static constexpr std::size_t maxTextLength = 200;

    // Nothing for a stopped player, or a report without a track that cannot
    // be attached to the player's previous track.
    static std::optional<NowPlayingTrack> read(PlayerReport const& report, MusicPlayer player, std::optional<NowPlayingTrack> const& previous, platform::Date now);

    NowPlayingTrack started(std::optional<NowPlayingTrack> const& previous, platform::Date now) const;
    bool isSameSong(std::optional<NowPlayingTrack> const& other) const;
    // Artist and album, the blank ones left out.
    std::optional<std::string> byline() const;
    std::optional<double> elapsedSeconds(platform::Date date) const;
    // 0 to 1; nothing without a position or a duration above 0.
    std::optional<double> progress(platform::Date date) const;

    bool operator==(NowPlayingTrack const&) const = default;
};

}
