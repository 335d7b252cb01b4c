/*
 * Turns a player's key-value report into a track and works out its playback position for a given
 * date. NowPlayingTrack::read takes what the report holds and fills some gaps from the previous
 * track, while started compares the same two tracks to set the start instant. A position is stored
 * together with the instant it was read, so elapsedSeconds and progress can compute the current
 * value without the track being updated. isSameSong is the shared test that decides whether older
 * data may be carried over.
 */
#include "TavraKit/Moments/NowPlayingTrack.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

namespace {

PlayerReportValue const* find(PlayerReport const& report, std::string const& key)
{
    auto const found = report.find(key);
    return found == report.end() ? nullptr : &found->second;
}

// A text, or a number's own decimal text; blank counts as absent, a text
// that counts is kept as it stands.
std::optional<std::string> text(PlayerReport const& report, std::string const& key)
{
    auto const* value = find(report, key);
    if (!value)
        return std::nullopt;
    std::string result;
    // A numeric ID becomes text here, so trackID has one type whichever way the player reports it.
    // An OtherReportValue counts as absent.
    if (auto const* s = std::get_if<std::string>(value))
        result = *s;
    else if (auto const* i = std::get_if<std::int64_t>(value))
        result = std::to_string(*i);
    else if (auto const* d = std::get_if<double>(value))
        result = platform::swiftDescription(*d);
    else
        return std::nullopt;
    if (platform::trimmed(result).empty())
        return std::nullopt;
    return result;
}

// Text is not parsed: a length held as the string "215000" gives nothing. PlayerState::info
// therefore has to store its number keys as doubles.
std::optional<double> number(PlayerReport const& report, std::string const& key)
{
    auto const* value = find(report, key);
    if (!value)
        return std::nullopt;
    if (auto const* i = std::get_if<std::int64_t>(value))
        return static_cast<double>(*i);
    if (auto const* d = std::get_if<double>(value))
        return *d;
    return std::nullopt;
}

std::optional<std::string> cut(std::optional<std::string> const& text)
{
    if (!text)
        return std::nullopt;
    return platform::prefixCharacters(*text, NowPlayingTrack::maxTextLength);
}

// Position plus, while playing, the time since it was read; capped at the duration.
std::optional<double> advancedPosition(NowPlayingTrack const& track, platform::Date date)
{
    if (!track.position)
        return std::nullopt;
    double e = track.position->seconds;
    if (track.isPlaying) {
        // A date before the reading adds nothing. Read at 100 s and asked 5 s later, a playing
        // track gives 105, or 103 if that is its duration.
        double const since = date.secondsSince(track.position->at);
        if (since > 0)
            e += since;
    }
    if (track.durationSeconds)
        e = std::min(e, *track.durationSeconds);
    return e;
}

}

std::optional<NowPlayingTrack> NowPlayingTrack::read(PlayerReport const& report, MusicPlayer player, std::optional<NowPlayingTrack> const& previous, platform::Date now)
{
    auto state = text(report, "Player State");
    if (state)
        state = platform::lowercased(*state);
    if (state == "stopped")
        return std::nullopt;
    bool const playing = state == "playing";
    std::optional<PlaybackPosition> reported;
    if (auto const seconds = number(report, "Playback Position"))
        reported = PlaybackPosition { *seconds, now };
    // The previous track's own isPlaying decides whether time is added, so a pause report still
    // counts the seconds played up to it: 30 s read 10 s ago while playing is carried as 40 s at
    // now.
    std::optional<PlaybackPosition> carried;
    if (previous) {
        if (auto const e = previous->elapsedSeconds(now))
            carried = PlaybackPosition { *e, now };
    }

    auto const name = text(report, "Name");
    if (!name) {
        // A report without a name can only update the same player's track, and only when it says
        // playing or paused. The copy keeps title, ID, start time and the rest.
        if (!previous || previous->player != player || !(playing || state == "paused"))
            return std::nullopt;
        auto track = *previous;
        track.position = reported ? reported : carried;
        track.isPlaying = playing;
        return track;
    }

    NowPlayingTrack track;
    track.player = player;
    track.title = platform::prefixCharacters(*name, maxTextLength);
    track.artist = cut(text(report, "Artist"));
    track.album = cut(text(report, "Album"));
    track.isPlaying = playing;
    // Both keys count milliseconds, so 215000 becomes 215 seconds. The first key that holds a
    // number ends the search even if it is zero or negative, and the duration then stays empty.
    for (auto const* key : { "Total Time", "Duration" }) {
        if (auto const milliseconds = number(report, key)) {
            if (*milliseconds / 1000 > 0)
                track.durationSeconds = *milliseconds / 1000;
            break;
        }
    }
    track.trackID = text(report, "PersistentID");
    if (!track.trackID)
        track.trackID = text(report, "Track ID");
    // isSameSong compares the player, ID and texts filled in above, so this choice must come after
    // them.
    if (reported)
        track.position = reported;
    else if (track.isSameSong(previous))
        track.position = carried;
    else if (playing && player == MusicPlayer::music)
        // The Music app announces no position: a newly announced playing song starts now.
        track.position = PlaybackPosition { 0, now };
    return track;
}

NowPlayingTrack NowPlayingTrack::started(std::optional<NowPlayingTrack> const& previous, platform::Date now) const
{
    auto copy = *this;
    bool const same = isSameSong(previous);
    // isSameSong is false for an empty previous, so same guards each dereference. A song that goes
    // on playing keeps its start, a resumed one starts now, and a paused one keeps the start it
    // had.
    if (isPlaying)
        copy.startedAt = same && previous->isPlaying ? previous->startedAt : std::optional(now);
    else
        copy.startedAt = same ? previous->startedAt : std::nullopt;
    return copy;
}

bool NowPlayingTrack::isSameSong(std::optional<NowPlayingTrack> const& other) const
{
    if (!other || other->player != player)
        return false;
    // IDs decide alone when both tracks have one, even if the texts differ. Otherwise title,
    // artist and album must all match.
    if (trackID && other->trackID)
        return *trackID == *other->trackID;
    return title == other->title && artist == other->artist && album == other->album;
}

std::optional<std::string> NowPlayingTrack::byline() const
{
    std::string result;
    for (auto const* part : { &artist, &album }) {
        if (!*part || (*part)->empty())
            continue;
        if (!result.empty())
            result += bylineSeparator;
        result += **part;
    }
    if (result.empty())
        return std::nullopt;
    return result;
}

std::optional<double> NowPlayingTrack::elapsedSeconds(platform::Date date) const
{
    auto const e = advancedPosition(*this, date);
    if (!e)
        return std::nullopt;
    return std::max(*e, 0.0);
}

std::optional<double> NowPlayingTrack::progress(platform::Date date) const
{
    if (!durationSeconds || !(*durationSeconds > 0) || !position)
        return std::nullopt;
    // The position was checked above, so the optional holds a value. It is capped at the duration,
    // which keeps the result at 1 or below: 60 s of 240 s gives 0.25.
    return std::max(*advancedPosition(*this, date), 0.0) / *durationSeconds;
}

}
