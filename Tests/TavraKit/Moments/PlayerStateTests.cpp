/*
 * Follows a player's answer from script text to track. PlayerState::script gives the AppleScript
 * for a player, osascript runs it, PlayerState::info turns the tab-separated lines of its output
 * into a report, and NowPlayingTrack::read makes a track of that report. The first three tests
 * check these steps on fixed text. The fixture at the end joins them by running the real script
 * through a child process, with the players' state written into the test world beforehand.
 */
#include "TavraKit/Moments/PlayerState.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/StandInWorld.hpp"
#include "TestSupport/DockWorld.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(PlayerState, ScriptsAreExact)
{
    // The whole text is compared, since even one added line break makes the run fail in
    // OtherScriptsFail below.
    EXPECT_EQ(PlayerState::script(MusicPlayer::music),
        "if application id \"com.apple.Music\" is not running then return \"\"\n"
        "tell application id \"com.apple.Music\"\n"
        "    set s to player state as text\n"
        "    if s is \"stopped\" then return \"Player State\" & tab & s\n"
        "    set out to \"Player State\" & tab & s\n"
        "    try\n"
        "        set out to out & linefeed & \"Playback Position\" & tab & (player position as text)\n"
        "    end try\n"
        "    try\n"
        "        set t to current track\n"
        "        set out to out & linefeed & \"Name\" & tab & (name of t)\n"
        "        set out to out & linefeed & \"Artist\" & tab & (artist of t)\n"
        "        set out to out & linefeed & \"Album\" & tab & (album of t)\n"
        "        set out to out & linefeed & \"PersistentID\" & tab & (persistent ID of t)\n"
        "        set out to out & linefeed & \"Total Time\" & tab & (((duration of t) * 1000) as text)\n"
        "    end try\n"
        "    return out\n"
        "end tell");
    auto const spotify = PlayerState::script(MusicPlayer::spotify);
    ASSERT_TRUE(spotify);
    // 17 line breaks make 18 lines, as many as the Music script has. The count catches a line
    // added or lost that the three searches below would miss.
    EXPECT_EQ(std::count(spotify->begin(), spotify->end(), '\n'), 17);
    EXPECT_NE(spotify->find("tell application id \"com.spotify.client\"\n"), std::string::npos);
    EXPECT_NE(spotify->find("        set out to out & linefeed & \"Track ID\" & tab & (id of t)\n"), std::string::npos);
    EXPECT_NE(spotify->find("        set out to out & linefeed & \"Duration\" & tab & ((duration of t) as text)\n"), std::string::npos);
    // Browsers have no script, so a caller has to test the result before dereferencing it.
    for (auto const player : { MusicPlayer::chrome, MusicPlayer::opera, MusicPlayer::safari })
        EXPECT_EQ(PlayerState::script(player), std::nullopt);
}

TEST(PlayerState, Info)
{
    struct Case {
        char const* name;
        std::string output;
        PlayerReport report;
    };
    // Playback Position, Duration and Total Time become numbers, while other keys keep text:
    // "A\t1" gives the string "1". The first tab ends the key and later tabs belong to the value.
    // A number that can't be read is dropped rather than kept as text, so "Duration\tx" leaves an
    // earlier 1000 in place.
    for (auto const& c : std::vector<Case> {
             { "not running", "", {} },
             { "stopped", "Player State\tstopped", { { "Player State", "stopped" } } },
             { "decimal comma", "Playback Position\t12,5", { { "Playback Position", 12.5 } } },
             { "space before a number", "Playback Position\t 12", {} },
             { "not a number", "Duration\t12s", {} },
             { "infinity is no length", "Duration\tinf", {} },
             { "whole milliseconds", "Total Time\t215000.0", { { "Total Time", 215000.0 } } },
             { "second tab belongs to the name", "Name\tA\tB", { { "Name", "A\tB" } } },
             { "empty value", "Name\t", { { "Name", "" } } },
             { "line without a tab", "Name\nArtist\tX", { { "Artist", "X" } } },
             { "later line wins", "Name\tA\nName\tB", { { "Name", "B" } } },
             { "unreadable later number keeps the earlier", "Duration\t1000\nDuration\tx", { { "Duration", 1000.0 } } },
             { "carriage return and line feed", "Player State\tplaying\r\nName\tSong\r\n\r\nArtist\tA", { { "Player State", "playing" }, { "Name", "Song" }, { "Artist", "A" } } },
             { "other line breaks", "A\t1\rB\t2\vC\t3\fD\t4\u0085E\t5\u2028F\t6\u2029G\t7", { { "A", "1" }, { "B", "2" }, { "C", "3" }, { "D", "4" }, { "E", "5" }, { "F", "6" }, { "G", "7" } } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerState::info(c.output), c.report);
    }
}

TEST(PlayerState, AnswersReadAsTracks)
{
    platform::Date const now { 50 };
    // A stopped player gives no track, and neither does a playing one whose name is empty.
    EXPECT_EQ(NowPlayingTrack::read(PlayerState::info("Player State\tstopped"), MusicPlayer::music, std::nullopt, now), std::nullopt);
    EXPECT_EQ(NowPlayingTrack::read(PlayerState::info("Player State\tplaying\nName\t"), MusicPlayer::music, std::nullopt, now), std::nullopt);
    // The decimal comma in 3,25 is read as 3.25, and Duration counts milliseconds, so 180000
    // becomes 180 seconds.
    auto const track = NowPlayingTrack::read(PlayerState::info("Player State\tplaying\nPlayback Position\t3,25\nName\tSong\nArtist\tA\nAlbum\tB\nTrack ID\tspotify:track:9\nDuration\t180000"), MusicPlayer::spotify, std::nullopt, now);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->title, "Song");
    EXPECT_EQ(track->trackID, "spotify:track:9");
    EXPECT_EQ(track->durationSeconds, 180);
    // The position is stored with the moment it was read, here the now passed in.
    EXPECT_EQ(track->position, (PlaybackPosition { 3.25, now }));
}

namespace {

// The script run as the app runs it, against the world's stand-in players.
class PlayerStateScriptRun : public testing::Test {
protected:
    test::DockWorld world;

    // Gives the raw output, with the line break osascript puts at its end. A nonzero exit gives
    // nullopt, which keeps a failed script apart from one that answered with nothing.
    std::optional<std::string> run(std::string const& script)
    {
        auto const exit = platform::ChildProcess::run({ "/usr/bin/osascript", "-e", script }, platform::ChildProcess::Output::read);
        if (exit.status != 0)
            return std::nullopt;
        return exit.output;
    }

    // Dereferences the script unchecked, so the player must be Music or Spotify. The line break at
    // the end of the output has no tab before it on its own line and adds nothing to the report.
    std::optional<NowPlayingTrack> track(MusicPlayer player, platform::Date now)
    {
        auto const output = run(*PlayerState::script(player));
        if (!output)
            return std::nullopt;
        return NowPlayingTrack::read(PlayerState::info(*output), player, std::nullopt, now);
    }
};

}

TEST_F(PlayerStateScriptRun, AnswersFromTheStandInPlayers)
{
    using Player = platform::StandInWorld::Player;
    platform::Date const now { 300 };
    // The script returns an empty string here, and the lone line break comes from osascript.
    EXPECT_EQ(run(*PlayerState::script(MusicPlayer::music)), "\n") << "no player: not running";
    EXPECT_EQ(track(MusicPlayer::music, now), std::nullopt);

    // The Music script multiplies the duration by 1000, so 215.5 seconds travels as 215500
    // milliseconds and is divided back. The decimal comma must not change the 12.5 seconds of the
    // position.
    platform::StandInWorld::writePlayer(world.world(), "com.apple.Music", Player { .state = "playing", .position = 12.5, .track = Player::Track { "Song", "Artist", "Album", "ABC123", 215.5 }, .decimalComma = true });
    auto music = track(MusicPlayer::music, now);
    ASSERT_TRUE(music);
    EXPECT_EQ(music->title, "Song");
    EXPECT_EQ(music->byline(), "Artist \u2014 Album");
    EXPECT_EQ(music->trackID, "ABC123");
    EXPECT_EQ(music->durationSeconds, 215.5);
    EXPECT_EQ(music->position, (PlaybackPosition { 12.5, now }));
    EXPECT_TRUE(music->isPlaying);

    // Spotify's duration is in milliseconds already and its script passes it on unscaled, so
    // 180'000 reads as 180 seconds.
    platform::StandInWorld::writePlayer(world.world(), "com.spotify.client", Player { .state = "paused", .track = Player::Track { "Tune", "", "", "spotify:track:1", 180'000 } });
    auto spotify = track(MusicPlayer::spotify, now);
    ASSERT_TRUE(spotify);
    EXPECT_FALSE(spotify->isPlaying);
    EXPECT_EQ(spotify->durationSeconds, 180);
    // An empty artist and a missing position both come out as nullopt, not as an empty string or
    // zero.
    EXPECT_EQ(spotify->artist, std::nullopt);
    EXPECT_EQ(spotify->position, std::nullopt);

    // The script returns before it asks for the track when the state is stopped, so the track set
    // here stays out of the answer.
    platform::StandInWorld::writePlayer(world.world(), "com.spotify.client", Player { .state = "stopped", .track = Player::Track { "Tune", "", "", "x", 1 } });
    EXPECT_EQ(run(*PlayerState::script(MusicPlayer::spotify)), "Player State\tstopped\n");
    platform::StandInWorld::writePlayer(world.world(), "com.spotify.client", Player { .running = false });
    EXPECT_EQ(run(*PlayerState::script(MusicPlayer::spotify)), "\n");
}

TEST_F(PlayerStateScriptRun, OtherScriptsFail)
{
    auto script = *PlayerState::script(MusicPlayer::music);
    // Four near misses: a line break too many, the first character gone, another script, and
    // another application in the first line alone, as replace changes one match. Their failure
    // shows that the runs above used the exact script.
    for (auto const& other : { script + "\n", script.substr(1), std::string("return 1"), [&] { auto s = script; s.replace(s.find("com.apple.Music"), 15, "com.apple.Mail"); return s; }() }) {
        SCOPED_TRACE(other.substr(0, 40));
        EXPECT_EQ(run(other), std::nullopt);
    }
}
