/*
 * Feeds arbitrary text to the readers and tests what comes out. Each check returns the first
 * broken rule as a sentence, or nullopt when all hold. The two input checks pass the tracks they
 * get to checkTrack, then read the same input again at a later time with the first track as the
 * previous one. The time is a fixed value, not the real clock, so a failure can be repeated.
 */
#pragma once

// What must hold for any input of the now-playing readers (browser
// readings with the media-site titles, the player-state answer): shared by
// the fuzz targets, which abort on a broken check, and the corpus replay.

#include "Platform/Text.hpp"
#include "TavraKit/Moments/ArtworkDownload.hpp"
#include "TavraKit/Moments/BrowserMedia.hpp"
#include "TavraKit/Moments/MediaSiteTitle.hpp"
#include "TavraKit/Moments/PlayerState.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras::test {

using Broken = std::optional<std::string>;

inline Broken checkTrack(std::optional<NowPlayingTrack> const& track, platform::Date now)
{
    // Finding no track is a valid result for any input.
    if (!track)
        return std::nullopt;
    if (platform::characterCount(track->title) > NowPlayingTrack::maxTextLength || platform::trimmed(track->title).empty())
        return "a track title that is blank or too long";
    // Either text may be unset. Unlike the title, a blank one is accepted here.
    for (auto const* text : { &track->artist, &track->album }) {
        if (*text && platform::characterCount(**text) > NowPlayingTrack::maxTextLength)
            return "an artist or album too long";
    }
    // Written as a negated comparison so that NaN fails too; `<= 0` would let it through.
    if (track->durationSeconds && !(*track->durationSeconds > 0))
        return "a duration not above 0";
    if (auto const e = track->elapsedSeconds(now); e && !(*e >= 0))
        return "a negative elapsed time";
    if (auto const p = track->progress(now); p && !(*p >= 0 && *p <= 1))
        return "progress outside 0 to 1";
    if (track->artworkURL && !ArtworkDownload::isAllowed(*track->artworkURL))
        return "artwork from a host the download refuses";
    return std::nullopt;
}

inline Broken checkBrowserReadings(std::string_view text)
{
    platform::Date const now { 1000 };
    auto const readings = BrowserMedia::parse(text);
    for (auto const& reading : readings) {
        if (reading.tab.windowID <= 0 || reading.tab.index < 1 || reading.tab.index > 10'000)
            return "a tab outside its ranges";
        if (platform::trimmed(reading.title) != reading.title)
            return "an untrimmed title";
        if (auto const parsed = MediaSiteTitle::parse(reading.title, reading.url); parsed && parsed->title.empty())
            return "an empty media title";
    }
    auto const first = BrowserMedia::track(readings, MusicPlayer::chrome, std::nullopt, now);
    if (auto broken = checkTrack(first, now))
        return broken;
    if (first) {
        // With no previous track, the start must be the time of this reading.
        if (first->startedAt != now || !first->tab)
            return "a new browser track without its start or tab";
        // Five seconds later, with the first track passed in, startedAt must still be 1000 and not
        // 1005.
        auto const again = BrowserMedia::track(readings, MusicPlayer::chrome, first, now.adding(5));
        if (!again || again->startedAt != now)
            return "the same readings did not keep the track's start";
    }
    // The whole input as one title and address.
    if (auto const parsed = MediaSiteTitle::parse(text, text); parsed && parsed->title.empty())
        return "an empty media title";
    return std::nullopt;
}

inline Broken checkPlayerState(std::string_view text)
{
    platform::Date const now { 1000 };
    auto const report = PlayerState::info(text);
    for (auto const& [key, value] : report) {
        if (key.find_first_of("\n\r\t") != std::string::npos)
            return "a key with a line break or TAB";
        bool const numeric = key == "Total Time" || key == "Duration" || key == "Playback Position";
        // Catches both mistakes at once: a "Duration" held as text, and any key but these three
        // held as a number.
        if (numeric != std::holds_alternative<double>(value))
            return "a value of the wrong kind";
    }
    for (auto const player : { MusicPlayer::music, MusicPlayer::spotify }) {
        auto const track = NowPlayingTrack::read(report, player, std::nullopt, now);
        if (auto broken = checkTrack(track, now))
            return broken;
        if (track) {
            // Reads the report again ten seconds on, so the limits on elapsed time and progress
            // are also tested at 1010 against a previous track.
            auto const next = NowPlayingTrack::read(report, player, track, now.adding(10));
            if (auto broken = checkTrack(next, now.adding(10)))
                return broken;
        }
    }
    return std::nullopt;
}

}
