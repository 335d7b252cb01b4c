/*
 * Turns the text a browser returns about its tabs into readings, and the readings into one
 * now-playing track. parse splits the text and checks each record on its own. track and
 * probeConfirms then both go through trackIn, so a tab counts as media by the same test in each.
 * Nothing is kept between calls: the caller hands back the previous track, which is what lets a
 * song keep its tab and its start.
 */
#include "TavraKit/Moments/BrowserMedia.hpp"

#include "Platform/Text.hpp"
#include "TavraKit/Moments/MediaSiteTitle.hpp"

namespace tavras::BrowserMedia {

namespace {

constexpr std::string_view recordSeparator = "\x1e";
constexpr std::string_view unitSeparator = "\x1f";

std::optional<BrowserTabReading> reading(std::string_view record)
{
    auto const fields = platform::split(record, unitSeparator);
    // Four fields mean no tab identifier was sent; a fifth holds one, which may be empty.
    if (fields.size() < 4 || fields.size() > 5)
        return std::nullopt;
    auto const window = platform::int64FromText(platform::trimmed(fields[0]));
    if (!window || *window <= 0)
        return std::nullopt;
    auto const index = platform::int64FromText(fields[1]);
    if (!index || *index < 1 || *index > 10'000)
        return std::nullopt;
    std::optional<std::int64_t> tabID;
    if (fields.size() == 5) {
        auto const id = platform::trimmed(fields[4]);
        if (!id.empty()) {
            // An empty identifier counts as none, but one that is not a number drops the whole
            // record.
            tabID = platform::int64FromText(id);
            if (!tabID)
                return std::nullopt;
        }
    }
    return BrowserTabReading { { *window, *index, tabID }, std::string(fields[2]), platform::trimmed(fields[3]) };
}

std::optional<NowPlayingTrack> trackIn(BrowserTabReading const& reading, MusicPlayer player)
{
    auto const parsed = MediaSiteTitle::parse(reading.title, reading.url);
    if (!parsed)
        return std::nullopt;
    NowPlayingTrack track;
    track.player = player;
    track.title = platform::prefixCharacters(parsed->title, NowPlayingTrack::maxTextLength);
    if (parsed->artist)
        track.artist = platform::prefixCharacters(*parsed->artist, NowPlayingTrack::maxTextLength);
    // A reading has no play state, so a tab whose title and address parse as media counts as
    // playing.
    track.isPlaying = true;
    track.tab = reading.tab;
    track.artworkURL = parsed->artworkURL;
    return track;
}

}

std::vector<BrowserTabReading> parse(std::string_view text)
{
    std::vector<BrowserTabReading> readings;
    for (auto const record : platform::split(text, recordSeparator)) {
        if (record.empty())
            continue;
        if (auto r = reading(record))
            readings.push_back(std::move(*r));
    }
    return readings;
}

std::optional<NowPlayingTrack> track(std::vector<BrowserTabReading> const& readings, MusicPlayer player, std::optional<NowPlayingTrack> const& previous, platform::Date now)
{
    std::vector<NowPlayingTrack> candidates;
    for (auto const& r : readings) {
        if (auto t = trackIn(r, player))
            candidates.push_back(std::move(*t));
    }
    if (candidates.empty())
        return std::nullopt;
    // The first media tab wins by default. The loop below overrides it only if the same tab still
    // has the same song; otherwise a media tab listed earlier would take over from the one shown.
    NowPlayingTrack const* chosen = &candidates.front();
    if (previous) {
        for (auto const& candidate : candidates) {
            if (candidate.tab == previous->tab && candidate.isSameSong(previous)) {
                chosen = &candidate;
                break;
            }
        }
    }
    return chosen->started(previous, now);
}

bool probeConfirms(std::vector<BrowserTabReading> const& readings, NowPlayingTrack const& previous)
{
    // Only a single reading from the previous track's window can confirm it. The tab's position
    // and identifier are not compared, only the window and the song.
    if (readings.size() != 1 || !previous.tab || previous.tab->windowID != readings.front().tab.windowID)
        return false;
    auto const t = trackIn(readings.front(), previous.player);
    return t && t->isSameSong(previous);
}

}
