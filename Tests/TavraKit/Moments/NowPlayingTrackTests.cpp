/*
 * Checks how a player's report becomes a track, how a track keeps its start time and position, and
 * which player's track is shown. Reading and starting both look back at the previous track:
 * reading may carry over its song and position, starting may keep its start time. Those start
 * times then decide between players that play at once. A fixed time of 1000 stands for the
 * present, so carried positions can be worked out by hand.
 */
#include "TavraKit/Moments/NowPlayingChange.hpp"
#include "TavraKit/Moments/NowPlayingTrack.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Date;

namespace {

// Passed in wherever the present time matters, so the clock is not read and results repeat
// exactly.
constexpr Date now { 1000 };

// Leaves position, duration, identifier and start time unset; cases add what they need.
NowPlayingTrack track(MusicPlayer player, std::string title, bool playing = true)
{
    NowPlayingTrack t;
    t.player = player;
    t.title = std::move(title);
    t.isPlaying = playing;
    return t;
}

// Takes the track by value and returns the changed copy. A position is a pair: the seconds into
// the song and the moment they were true.
NowPlayingTrack withPosition(NowPlayingTrack t, double seconds, Date at, std::optional<double> duration = std::nullopt)
{
    t.position = PlaybackPosition { seconds, at };
    t.durationSeconds = duration;
    return t;
}

}

TEST(MusicPlayer, Table)
{
    // The order matters beyond this table: when two apps tie and neither is the latest, the
    // earlier one here is shown.
    EXPECT_EQ(platform::allCases<MusicPlayer>(), (std::array { MusicPlayer::music, MusicPlayer::spotify, MusicPlayer::chrome, MusicPlayer::opera, MusicPlayer::safari }));
    EXPECT_EQ(title(MusicPlayer::chrome), "Google Chrome");
    EXPECT_EQ(bundleID(MusicPlayer::opera), "com.operasoftware.Opera");
    EXPECT_EQ(announcement(MusicPlayer::spotify), "com.spotify.client.PlaybackStateChanged");
    // A player without an announcement gives an empty value, not an empty text.
    EXPECT_EQ(announcement(MusicPlayer::safari), std::nullopt);
    EXPECT_FALSE(isBrowser(MusicPlayer::spotify));
    EXPECT_TRUE(isBrowser(MusicPlayer::chrome));
    EXPECT_EQ(platform::decodeJson<MusicPlayer>("\"safari\""), MusicPlayer::safari);
    // The same unknown text gives an empty result from the lookup but a decoding failure from
    // JSON.
    EXPECT_EQ(platform::fromRawValue<MusicPlayer>("vlc"), std::nullopt);
    test::expectDecodingFailure<MusicPlayer>("\"vlc\"");
}

TEST(NowPlayingTrack, ReadingReports)
{
    // Read at 1000, the paused track is still at 30 seconds although 100 have passed. The playing
    // one has moved on from 30 to 40, since its position was true at 990.
    auto const previousPaused = withPosition(track(MusicPlayer::spotify, "Song", false), 30, Date { 900 });
    auto const previousPlaying = withPosition(track(MusicPlayer::spotify, "Song"), 30, Date { 990 });
    struct Case {
        char const* name;
        PlayerReport report;
        MusicPlayer player;
        // The track known before this report. It can fill gaps only for the same player.
        std::optional<NowPlayingTrack> previous;
        std::optional<NowPlayingTrack> expected;
    };
    // Builds the expected track from a playing "Song" and the one change that the row is about.
    auto song = [](auto change) {
        auto t = track(MusicPlayer::spotify, "Song");
        change(t);
        return std::optional(t);
    };
    std::string const long250(250, 'x');
    // "stopped" ends the track even if a name is given. Without a usable name the previous track
    // is carried over, provided the state is playing or paused and the player is the same. Lengths
    // are in milliseconds, so 215000 gives 215 seconds. A Total Time of 0 leaves the length
    // unknown and keeps Duration from being used, whereas a Total Time that is text is passed over
    // in favour of Duration. A new song starts at 0 for Music alone, and only while playing.
    for (auto const& c : std::vector<Case> {
             { "stopped in any case, name or not", { { "Player State", "STOPPED" }, { "Name", "Song" } }, MusicPlayer::spotify, previousPlaying, std::nullopt },
             { "no name, paused: previous carried", { { "Player State", "Paused" } }, MusicPlayer::spotify, previousPlaying, [&] { auto t = previousPlaying; t.isPlaying = false; t.position = PlaybackPosition { 40, now }; return std::optional(t); }() },
             { "no name, paused, position reported", { { "Player State", "paused" }, { "Playback Position", 12.5 } }, MusicPlayer::spotify, previousPlaying, [&] { auto t = previousPlaying; t.isPlaying = false; t.position = PlaybackPosition { 12.5, now }; return std::optional(t); }() },
             { "no name, playing resumes", { { "Player State", "playing" } }, MusicPlayer::spotify, previousPaused, [&] { auto t = previousPaused; t.isPlaying = true; t.position = PlaybackPosition { 30, now }; return std::optional(t); }() },
             { "no name, no state", { { "Artist", "A" } }, MusicPlayer::spotify, previousPlaying, std::nullopt },
             { "no name, other state", { { "Player State", "fast forwarding" } }, MusicPlayer::spotify, previousPlaying, std::nullopt },
             { "no name, previous of another player", { { "Player State", "playing" } }, MusicPlayer::music, previousPlaying, std::nullopt },
             { "no name, no previous", { { "Player State", "playing" } }, MusicPlayer::spotify, std::nullopt, std::nullopt },
             { "blank name is no name", { { "Player State", "playing" }, { "Name", " \n" } }, MusicPlayer::spotify, std::nullopt, std::nullopt },
             { "long texts cut to 200", { { "Player State", "playing" }, { "Name", long250 }, { "Artist", long250 }, { "Album", long250 } }, MusicPlayer::spotify, std::nullopt, [&] { auto t = track(MusicPlayer::spotify, std::string(200, 'x')); t.artist = t.album = t.title; return std::optional(t); }() },
             { "numeric identifier as text", { { "Player State", "playing" }, { "Name", "Song" }, { "PersistentID", std::int64_t { -1234 } } }, MusicPlayer::spotify, std::nullopt, song([](auto& t) { t.trackID = "-1234"; }) },
             { "Track ID when no PersistentID", { { "Player State", "playing" }, { "Name", "Song" }, { "Track ID", "spotify:track:1" }, { "PersistentID", OtherReportValue {} } }, MusicPlayer::spotify, std::nullopt, song([](auto& t) { t.trackID = "spotify:track:1"; }) },
             { "Total Time in milliseconds", { { "Player State", "playing" }, { "Name", "Song" }, { "Total Time", std::int64_t { 215'000 } } }, MusicPlayer::spotify, std::nullopt, song([](auto& t) { t.durationSeconds = 215; }) },
             { "Total Time 0", { { "Player State", "playing" }, { "Name", "Song" }, { "Total Time", 0.0 }, { "Duration", 9000.0 } }, MusicPlayer::spotify, std::nullopt, song([](auto&) {}) },
             { "Total Time as text, Duration as number", { { "Player State", "playing" }, { "Name", "Song" }, { "Total Time", "215000" }, { "Duration", 180'000.0 } }, MusicPlayer::spotify, std::nullopt, song([](auto& t) { t.durationSeconds = 180; }) },
             { "position as text does not count", { { "Player State", "playing" }, { "Name", "Song" }, { "Playback Position", "12" } }, MusicPlayer::spotify, std::nullopt, song([](auto&) {}) },
             { "position reported", { { "Player State", "playing" }, { "Name", "Song" }, { "Playback Position", std::int64_t { 12 } } }, MusicPlayer::spotify, std::nullopt, song([](auto& t) { t.position = PlaybackPosition { 12, now }; }) },
             { "new Music song starts at 0", { { "Player State", "Playing" }, { "Name", "Song" } }, MusicPlayer::music, std::nullopt, [] { auto t = track(MusicPlayer::music, "Song"); t.position = PlaybackPosition { 0, now }; return std::optional(t); }() },
             { "new paused Music song has no position", { { "Player State", "paused" }, { "Name", "Song" } }, MusicPlayer::music, std::nullopt, track(MusicPlayer::music, "Song", false) },
             { "same song carries the position", { { "Player State", "playing" }, { "Name", "Song" } }, MusicPlayer::spotify, previousPlaying, song([](auto& t) { t.position = PlaybackPosition { 40, now }; }) },
             { "same song paused before stays put", { { "Player State", "playing" }, { "Name", "Song" } }, MusicPlayer::spotify, previousPaused, song([](auto& t) { t.position = PlaybackPosition { 30, now }; }) },
             { "name kept as it stands", { { "Player State", "playing" }, { "Name", " Song " } }, MusicPlayer::spotify, std::nullopt, [] { return std::optional(track(MusicPlayer::spotify, " Song ")); }() },
         }) {
        SCOPED_TRACE(c.name);
        // The carried position is stamped with the present time, not the old one; otherwise the
        // seconds already added would be counted again later.
        EXPECT_EQ(NowPlayingTrack::read(c.report, c.player, c.previous, now), c.expected);
    }
}

TEST(NowPlayingTrack, Started)
{
    auto playing = track(MusicPlayer::music, "Song");
    playing.startedAt = Date { 500 };
    auto paused = playing;
    paused.isPlaying = false;
    auto const other = track(MusicPlayer::music, "Other");
    // A song that was paused before counts as started anew, at 1000 instead of 500.
    EXPECT_EQ(playing.started(paused, now).startedAt, now);
    // Still playing, so a repeated report keeps the first start time and does not push the player
    // ahead of others.
    EXPECT_EQ(playing.started(playing, now).startedAt, Date { 500 });
    // Another song, or no previous track at all, makes this a start as well.
    EXPECT_EQ(playing.started(other, now).startedAt, now);
    EXPECT_EQ(playing.started(std::nullopt, now).startedAt, now);
    // Pausing keeps the start time, while a different song first seen paused, as in the last line,
    // has none.
    EXPECT_EQ(paused.started(playing, now).startedAt, Date { 500 });
    EXPECT_EQ(other.started(std::nullopt, now).startedAt, now);
    EXPECT_EQ(track(MusicPlayer::music, "Other", false).started(playing, now).startedAt, std::nullopt);
}

TEST(NowPlayingTrack, SameSongAndByline)
{
    auto a = track(MusicPlayer::music, "Song");
    a.artist = "A";
    a.album = "B";
    auto b = a;
    a.trackID = "1";
    b.trackID = "2";
    // Title, artist and album agree here, yet two different identifiers make two songs.
    EXPECT_FALSE(a.isSameSong(b));
    b.trackID.reset();
    // With an identifier on one side only, the texts decide, and artist and album must match as
    // well as the title.
    EXPECT_TRUE(a.isSameSong(b));
    b.album.reset();
    EXPECT_FALSE(a.isSameSong(b));
    b = a;
    // The copy has the same identifier and texts, but a song in another player is another song.
    b.player = MusicPlayer::spotify;
    EXPECT_FALSE(a.isSameSong(b));
    EXPECT_FALSE(a.isSameSong(std::nullopt));
    auto c = a;
    c.title = "song";
    // Without the identifier the titles are compared, and they differ in a capital letter.
    c.trackID.reset();
    EXPECT_FALSE(c.isSameSong(a));

    EXPECT_EQ(a.byline(), "A \u2014 B");
    // An empty artist counts as a missing one, so no dash is left in front of the album.
    a.artist = "";
    a.album = "Blue";
    EXPECT_EQ(a.byline(), "Blue");
    a.artist.reset();
    a.album.reset();
    EXPECT_EQ(a.byline(), std::nullopt);
}

TEST(NowPlayingTrack, ElapsedAndProgress)
{
    struct Case {
        char const* name;
        NowPlayingTrack track;
        // Elapsed is the stored position plus, while playing, the time since it was read, held
        // between 0 and the duration. Progress is elapsed over duration: 30 + 10 = 40 of 200 gives
        // 0.2. It is empty without a duration, and for one of 0, where the division would have no
        // meaning.
        std::optional<double> elapsed, progress;
    };
    // The capped row would reach 30 + 500 = 530 and stops at 200. A reading dated 1010 lies 10
    // seconds ahead of the present and must not pull the position back to 20.
    for (auto const& c : std::vector<Case> {
             { "playing", withPosition(track(MusicPlayer::music, "S"), 30, Date { 990 }, 200), 40, 0.2 },
             { "capped at the duration", withPosition(track(MusicPlayer::music, "S"), 30, Date { 500 }, 200), 200, 1 },
             { "paused does not advance", withPosition(track(MusicPlayer::music, "S", false), 30, Date { 990 }, 200), 30, 0.15 },
             { "negative position", withPosition(track(MusicPlayer::music, "S", false), -5, Date { 990 }, 200), 0, 0 },
             { "read in the future adds nothing", withPosition(track(MusicPlayer::music, "S"), 30, Date { 1010 }, 200), 30, 0.15 },
             { "no duration", withPosition(track(MusicPlayer::music, "S"), 30, Date { 990 }), 40, std::nullopt },
             { "duration 0", withPosition(track(MusicPlayer::music, "S"), 30, Date { 990 }, 0), 0, std::nullopt },
             { "no position", track(MusicPlayer::music, "S"), std::nullopt, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.track.elapsedSeconds(now), c.elapsed);
        EXPECT_EQ(c.track.progress(now), c.progress);
    }
}

TEST(NowPlayingChange, Shown)
{
    // An empty start leaves startedAt unset, which is not the same as a start at 0.
    auto at = [](MusicPlayer player, std::optional<double> started, bool playing = true) {
        auto t = track(player, "S", playing);
        if (started)
            t.startedAt = Date { *started };
        return t;
    };
    struct Case {
        char const* name;
        std::vector<NowPlayingTrack> tracks;
        // The player taken as the latest, if known. It settles ties between apps and picks the
        // track to show when nothing plays.
        std::optional<MusicPlayer> latest;
        std::optional<MusicPlayer> shown;
    };
    // Playing tracks are compared first, by the later start. On equal starts an app beats a
    // browser, even when the browser is the latest; between two apps the latest wins, then the
    // fixed order. Paused tracks come in only when nothing plays, and then just the latest
    // player's: a pause at 50 loses to Opera playing since 10.
    for (auto const& c : std::vector<Case> {
             { "later start wins", { at(MusicPlayer::music, 10), at(MusicPlayer::chrome, 20) }, std::nullopt, MusicPlayer::chrome },
             { "absent start is the distant past", { at(MusicPlayer::music, std::nullopt), at(MusicPlayer::safari, 1) }, std::nullopt, MusicPlayer::safari },
             { "equal start: the app beats the browser", { at(MusicPlayer::chrome, 10), at(MusicPlayer::spotify, 10) }, MusicPlayer::chrome, MusicPlayer::spotify },
             { "two apps go to the latest", { at(MusicPlayer::music, 10), at(MusicPlayer::spotify, 10) }, MusicPlayer::spotify, MusicPlayer::spotify },
             { "two apps, no latest: the order", { at(MusicPlayer::music, 10), at(MusicPlayer::spotify, 10) }, std::nullopt, MusicPlayer::music },
             { "paused tracks don't compete", { at(MusicPlayer::music, 50, false), at(MusicPlayer::opera, 10) }, MusicPlayer::music, MusicPlayer::opera },
             { "nothing playing: the latest's paused track", { at(MusicPlayer::music, 50, false), at(MusicPlayer::opera, 10, false) }, MusicPlayer::opera, MusicPlayer::opera },
             { "nothing playing, no latest", { at(MusicPlayer::music, 50, false) }, std::nullopt, std::nullopt },
             { "latest without a track", { at(MusicPlayer::music, 50, false) }, MusicPlayer::safari, std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        // Holds one track for each player, so a row must not list a player twice: emplace would
        // keep the first and drop the second.
        std::map<MusicPlayer, NowPlayingTrack> tracks;
        for (auto const& t : c.tracks)
            tracks.emplace(t.player, t);
        auto const shown = NowPlayingChange::shown(tracks, c.latest);
        // Compares just the player, which is enough because each player has one track in the map.
        // No track shown becomes an empty value.
        EXPECT_EQ(shown ? std::optional(shown->player) : std::nullopt, c.shown);
    }
}
