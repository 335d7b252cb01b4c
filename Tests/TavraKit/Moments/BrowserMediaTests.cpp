/*
 * Follows browser tabs from raw text to a playing track. BrowserMedia::parse splits the text into
 * tab readings, MediaSiteTitle::parse gets song, artist and artwork from a tab's title and
 * address, and BrowserMedia::track picks one reading and carries over the start time of a song
 * that is still there. probeConfirms then checks a later reading against the track shown.
 * BrowserPolling is tested apart from these, for its intervals and its choice of browsers.
 */
#include "TavraKit/Moments/BrowserMedia.hpp"
#include "TavraKit/Moments/BrowserPolling.hpp"
#include "TavraKit/Moments/MediaSiteTitle.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Date;

namespace {

// Joins fields with the unit separator 0x1F, the character parse splits them on. The order is
// window, position, address, title and, optionally, tab id.
std::string record(std::vector<std::string> const& fields)
{
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i)
        text += (i ? "\x1f" : "") + fields[i];
    return text;
}

// Joins records with the record separator 0x1E. Nothing is put before the first or after the last,
// so stray separators have to be added by hand, as one case below does.
std::string records(std::vector<std::string> const& all)
{
    std::string text;
    for (std::size_t i = 0; i < all.size(); ++i)
        text += (i ? "\x1e" : "") + all[i];
    return text;
}

// The id after v= has 11 characters, the length that yields a thumbnail address.
constexpr char watch[] = "https://www.youtube.com/watch?v=dQw4w9WgXcQ";

}

TEST(BrowserMedia, ParsesReadings)
{
    // A valid record placed beside broken ones, to show that a bad record is dropped without
    // losing its neighbours.
    auto const good = record({ "7", "1", "https://a/", "A" });
    struct Case {
        char const* name;
        std::string text;
        std::vector<BrowserTabReading> readings;
    };
    // What the good record parses to. It has four fields, so the tab id is empty.
    BrowserTabReading const seven { { 7, 1, {} }, "https://a/", "A" };
    // Spaces around the window, title and tab id are trimmed, but a position with a space is
    // rejected. Windows must be above 0 and fit in 64 bits, and positions run from 1 to 10000. A
    // blank tab id means none, whereas letters there cost the whole record. Tab ids may be 0 or
    // negative.
    for (auto const& c : std::vector<Case> {
             { "empty", "", {} },
             { "four fields, title trimmed", record({ "12", "3", "https://x/ y", "  Song \n" }), { { { 12, 3, {} }, "https://x/ y", "Song" } } },
             { "window with spaces around", record({ " 12 \n", "3", "u", "t" }), { { { 12, 3, {} }, "u", "t" } } },
             { "window 0", records({ record({ "0", "1", "u", "t" }), good }), { seven } },
             { "negative window", records({ good, record({ "-4", "1", "u", "t" }) }), { seven } },
             { "signed window", record({ "+4", "1", "u", "t" }), { { { 4, 1, {} }, "u", "t" } } },
             { "blank window", records({ record({ " ", "1", "u", "t" }), good }), { seven } },
             { "position 0", records({ record({ "1", "0", "u", "t" }), good }), { seven } },
             { "position 10001", records({ record({ "1", "10001", "u", "t" }), good }), { seven } },
             { "position 10000", record({ "1", "10000", "u", "t" }), { { { 1, 10000, {} }, "u", "t" } } },
             { "position with a space", records({ record({ "1", " 2", "u", "t" }), good }), { seven } },
             { "three fields", records({ record({ "1", "2", "u" }), good }), { seven } },
             { "six fields", records({ record({ "1", "2", "u", "t", "5", "6" }), good }), { seven } },
             { "blank tab id", record({ "1", "2", "u", "t", "   " }), { { { 1, 2, {} }, "u", "t" } } },
             { "letters for a tab id", records({ record({ "1", "2", "u", "t", "abc" }), good }), { seven } },
             { "tab id 0", record({ "1", "2", "u", "t", "0" }), { { { 1, 2, 0 }, "u", "t" } } },
             { "negative tab id, trimmed", record({ "1", "2", "u", "t", " -9 " }), { { { 1, 2, -9 }, "u", "t" } } },
             { "empty title", record({ "1", "2", "u", "" }), { { { 1, 2, {} }, "u", "" } } },
             { "empty records dropped", "\x1e" + good + "\x1e\x1e" + good + "\x1e", { seven, seven } },
             { "window beyond 64 bits", records({ record({ "99999999999999999999", "1", "u", "t" }), good }), { seven } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BrowserMedia::parse(c.text), c.readings);
    }
}

TEST(BrowserPolling, Rules)
{
    EXPECT_EQ(BrowserPolling::interval(true), 3);
    EXPECT_EQ(BrowserPolling::interval(false), 20);
    struct Case {
        char const* id;
        std::optional<MusicPlayer> browser;
    };
    // Matching goes by whole dotted parts: a helper below Chrome's id counts as Chrome, but
    // "Chromex" does not. Safari differs, as its own helper id is not matched, while the WebKit
    // GPU process stands for it.
    for (auto const& c : std::vector<Case> {
             { "com.google.Chrome", MusicPlayer::chrome },
             { "com.google.Chrome.helper", MusicPlayer::chrome },
             { "com.google.Chromex", std::nullopt },
             { "com.operasoftware.Opera.helper.Renderer", MusicPlayer::opera },
             { "com.apple.Safari", MusicPlayer::safari },
             { "com.apple.Safari.helper", std::nullopt },
             { "com.apple.WebKit.GPU", MusicPlayer::safari },
             { "com.apple.WebKit", std::nullopt },
             { "com.apple.Music", std::nullopt },
         }) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(BrowserPolling::browser(c.id), c.browser);
    }
    std::set<MusicPlayer> const running { MusicPlayer::safari, MusicPlayer::chrome, MusicPlayer::music };
    // The second argument takes browsers out, so Safari is left out here. The music player is
    // running too but never appears, as it is no browser.
    EXPECT_EQ(BrowserPolling::browsers(running, { MusicPlayer::safari }, true, false), std::vector { MusicPlayer::chrome });
    // Vectors are compared, so the order counts as well: Chrome comes before Safari.
    EXPECT_EQ(BrowserPolling::browsers(running, {}, false, true), (std::vector { MusicPlayer::chrome, MusicPlayer::safari }));
    // With both flags false nothing is polled, although two browsers are running.
    EXPECT_TRUE(BrowserPolling::browsers(running, {}, false, false).empty());
}

TEST(MediaSiteTitle, Parses)
{
    // Stays an optional because Parsed holds the artwork that way, and it can be compared directly
    // with the cases.
    auto thumbnail = platform::URL::parse("https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg");
    using Parsed = MediaSiteTitle::Parsed;
    struct Case {
        char const* name;
        std::string title, url;
        // No value means the tab is not recognised as media. That differs from a Parsed without
        // artwork, where the song is known but the video id is not usable.
        std::optional<Parsed> parsed;
    };
    // The site's ending is cut first, then the rest is split at " - " only if that gives exactly
    // two parts, artist before song. So "A - B - C" stays whole as the title. A leading bracket
    // goes if it holds nothing but digits, of any script, or is empty, which is why "(live)"
    // stays. On the web player the first bullet splits, song before artist, and later bullets stay
    // in the artist.
    for (auto const& c : std::vector<Case> {
             { "artist and song, unread count", " (2) Artist - Song - YouTube ", watch, Parsed { "Song", "Artist", thumbnail } },
             { "song only", "Song - YouTube", watch, Parsed { "Song", std::nullopt, thumbnail } },
             { "three parts", "A - B - C - YouTube", watch, Parsed { "A - B - C", std::nullopt, thumbnail } },
             { "not an unread count", "(live) Song - YouTube", watch, Parsed { "(live) Song", std::nullopt, thumbnail } },
             { "empty unread count", "() Song - YouTube", watch, Parsed { "Song", std::nullopt, thumbnail } },
             { "other digits in the count", "(\u0663) Song - YouTube", watch, Parsed { "Song", std::nullopt, thumbnail } },
             { "bare host, capitals", "Song - YouTube", "https://YouTube.COM/watch?v=dQw4w9WgXcQ", Parsed { "Song", std::nullopt, thumbnail } },
             { "mobile host", "Song - YouTube", "https://m.youtube.com/watch?v=dQw4w9WgXcQ", Parsed { "Song", std::nullopt, thumbnail } },
             { "channel page", "Channel - YouTube", "https://www.youtube.com/@channel", std::nullopt },
             { "home page", "YouTube", "https://www.youtube.com/", std::nullopt },
             { "watch folder", "Song - YouTube", "https://www.youtube.com/watch/?v=dQw4w9WgXcQ", std::nullopt },
             { "below watch", "Song - YouTube", "https://www.youtube.com/watch/x?v=dQw4w9WgXcQ", std::nullopt },
             { "no ending", "Song", watch, std::nullopt },
             { "ending only", " - YouTube", watch, std::nullopt },
             { "id of 10", "Song - YouTube", "https://www.youtube.com/watch?v=dQw4w9WgXc", Parsed { "Song", std::nullopt, std::nullopt } },
             { "id of 12", "Song - YouTube", "https://www.youtube.com/watch?v=dQw4w9WgXcQQ", Parsed { "Song", std::nullopt, std::nullopt } },
             { "id with a stop", "Song - YouTube", "https://www.youtube.com/watch?v=dQw4w9WgX.Q", Parsed { "Song", std::nullopt, std::nullopt } },
             { "first v wins", "Song - YouTube", "https://www.youtube.com/watch?list=x&v=dQw4w9WgXcQ&v=bad", Parsed { "Song", std::nullopt, thumbnail } },
             { "music service", "Song - YouTube Music", "https://music.youtube.com/watch?v=dQw4w9WgXcQ", Parsed { "Song", std::nullopt, thumbnail } },
             { "music service home", "YouTube Music - YouTube Music", "https://music.youtube.com/", std::nullopt },
             { "music service without video", "Song - YouTube Music", "https://music.youtube.com/", Parsed { "Song", std::nullopt, std::nullopt } },
             { "web player", "Song \u2022 Artist", "https://open.spotify.com/", Parsed { "Song", "Artist", std::nullopt } },
             { "web player, two artists", "Song \u2022 A \u2022 B", "https://open.spotify.com/track/1", Parsed { "Song", "A \u2022 B", std::nullopt } },
             { "web player, no bullet", "Song", "https://open.spotify.com/", std::nullopt },
             { "web player, empty song", " \u2022 Artist", "https://open.spotify.com/", std::nullopt },
             { "not a URL", "Song - YouTube", "not a url", std::nullopt },
             { "no host", "Song - YouTube", "/watch?v=dQw4w9WgXcQ", std::nullopt },
             { "host that only contains a known one", "Song - YouTube", "https://www.youtube.com.example.org/watch?v=dQw4w9WgXcQ", std::nullopt },
             { "host ending in a known one", "Song - YouTube", "https://notyoutube.com/watch?v=dQw4w9WgXcQ", std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        // The address decides as much as the title: the host must match as a whole, and a video
        // page must have exactly the path /watch. "Song - YouTube" on a channel page or on
        // notyoutube.com therefore gives nothing.
        EXPECT_EQ(MediaSiteTitle::parse(c.title, c.url), c.parsed);
    }
}

TEST(BrowserMedia, TrackFromReadings)
{
    // The address defaults to the same video for each reading, so the tracks in this test differ
    // by title and tab, not by artwork.
    auto reading = [](std::int64_t window, std::int64_t index, std::string title, std::string url = watch) {
        return BrowserTabReading { { window, index, {} }, std::move(url), std::move(title) };
    };
    // Two distinct times show whether a track kept its old start or was given a new one.
    Date const then { 100 }, now { 200 };
    auto const readings = std::vector { reading(1, 1, "Not media", "https://example.com/"), reading(1, 2, "First - YouTube"), reading(2, 1, "Second - YouTube") };
    // With no previous track the first media reading wins. The tab at position 1 is skipped
    // because its address is no media site, so the result is position 2.
    auto first = BrowserMedia::track(readings, MusicPlayer::chrome, std::nullopt, then);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title, "First");
    EXPECT_EQ(first->tab, (BrowserTab { 1, 2, {} }));
    EXPECT_EQ(first->startedAt, then);
    EXPECT_TRUE(first->isPlaying);
    EXPECT_EQ(first->artworkURL, platform::URL::parse("https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg"));

    // Built from the second song's reading alone, so that the previous track is not the one that
    // would be picked by default.
    auto previous = BrowserMedia::track({ readings[2] }, MusicPlayer::chrome, std::nullopt, then);
    auto kept = BrowserMedia::track(readings, MusicPlayer::chrome, previous, now);
    ASSERT_TRUE(kept);
    // "First" comes earlier in the list, but a previous song that is still present is preferred,
    // and it keeps its start time of 100 although now is 200.
    EXPECT_EQ(kept->title, "Second");
    EXPECT_EQ(kept->startedAt, then);

    // The previous tab, window 2 at position 1, now shows another title. The old song is gone, so
    // the choice falls back to the first media reading with a fresh start time.
    auto changed = BrowserMedia::track({ readings[1], reading(2, 1, "Other - YouTube") }, MusicPlayer::chrome, previous, now);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->title, "First");
    EXPECT_EQ(changed->startedAt, now);

    // A previous track does not outlive its readings: without a media tab there is no track, even
    // if one was playing before.
    EXPECT_EQ(BrowserMedia::track({ readings[0] }, MusicPlayer::chrome, previous, now), std::nullopt);
    EXPECT_EQ(BrowserMedia::track({}, MusicPlayer::chrome, previous, now), std::nullopt);

    // Title and artist are each cut to 200 characters, separately, so a long artist takes no room
    // from the title.
    auto longTitle = BrowserMedia::track({ reading(1, 1, std::string(300, 'a') + " - " + std::string(300, 'b') + " - YouTube") }, MusicPlayer::opera, std::nullopt, now);
    ASSERT_TRUE(longTitle);
    EXPECT_EQ(longTitle->title, std::string(200, 'b'));
    EXPECT_EQ(longTitle->artist, std::string(200, 'a'));
}

TEST(BrowserMedia, ProbeConfirms)
{
    // The track to confirm sits in window 4 at position 2 with tab id 77. The cases change one of
    // these at a time, or the song.
    auto const shown = BrowserMedia::track({ { { 4, 2, 77 }, watch, "Song - YouTube" } }, MusicPlayer::safari, std::nullopt, Date { 0 });
    ASSERT_TRUE(shown);
    struct Case {
        char const* name;
        std::vector<BrowserTabReading> readings;
        bool confirms;
    };
    // A probe confirms with exactly one reading, from the same window and with the same song.
    // Position and tab id may differ: position 9 without an id still passes. Two readings fail
    // even though the first one matches fully.
    for (auto const& c : std::vector<Case> {
             { "same window, other position", { { { 4, 9, {} }, watch, "Song - YouTube" } }, true },
             { "another window", { { { 5, 2, 77 }, watch, "Song - YouTube" } }, false },
             { "two readings", { { { 4, 2, 77 }, watch, "Song - YouTube" }, { { 4, 3, {} }, watch, "X - YouTube" } }, false },
             { "another song", { { { 4, 2, 77 }, watch, "Other - YouTube" } }, false },
             { "no media", { { { 4, 2, 77 }, "https://example.com/", "Song - YouTube" } }, false },
             { "none", {}, false },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BrowserMedia::probeConfirms(c.readings, *shown), c.confirms);
    }
    // A track without a tab has no window to compare, so even the reading it was made from cannot
    // confirm it.
    auto tabless = *shown;
    tabless.tab.reset();
    EXPECT_FALSE(BrowserMedia::probeConfirms({ { { 4, 2, 77 }, watch, "Song - YouTube" } }, tabless));
}
