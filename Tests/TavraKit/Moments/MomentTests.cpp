/*
 * Checks the values behind a moment: the stored kinds, the text helpers, the menu bar title of an
 * ongoing moment, the choice among several, and where a click leads. Small builders fill in the
 * fields a case doesn't care about, and most tests run a table whose rows are named in the failure
 * trace. The menu bar titles follow the same cutting rule as the shortened texts, so a change to
 * that rule shows up in both tests.
 */
#include "TavraKit/Moments/Moment.hpp"
#include "TavraKit/Moments/MomentText.hpp"
#include "TavraKit/Moments/OngoingMoment.hpp"

#include "Platform/EnumTable.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace tavras;
using enum MomentKind;

namespace {

// The lambda keeps its own copy of the home path, so the system can be used after the argument is
// gone. Tests get a fixed home instead of the real user's.
MomentDestination::System homeAt(std::string home)
{
    return { [home] { return std::filesystem::path(home); } };
}

// Without a target the destination has to come from the kind, which is how the later rows of the
// destination table are made.
Moment moment(MomentKind kind, std::optional<Moment::Target> target = std::nullopt)
{
    return { kind, "bell.fill", "Title", std::nullopt, std::nullopt, std::move(target), Moment::Tone::neutral };
}

// Unless told otherwise the trailing part is moving bars, as for a playing song.
OngoingMoment ongoing(MomentKind kind, std::string title, OngoingMoment::Trailing trailing = OngoingMoment::Trailing::bars(true))
{
    return { kind, "music.note", std::nullopt, std::move(trailing), std::move(title), std::nullopt };
}

}

TEST(MomentKind, StoredTextsAndTitles)
{
    // Fixes both the members and their order.
    EXPECT_EQ(platform::allCases<MomentKind>(), (std::array { focus, countdown, download, battery, music, drop, disk, menuBar }));
    EXPECT_EQ(platform::fromRawValue<MomentKind>("menuBar"), menuBar);
    // Stored texts are matched exactly, capitals included, and an unknown or empty one gives no
    // kind instead of a default.
    EXPECT_EQ(platform::fromRawValue<MomentKind>("Focus"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<MomentKind>(""), std::nullopt);
    EXPECT_EQ(title(download), "Downloads finished");
    EXPECT_EQ(title(menuBar), "Menu bar full");
}

TEST(Moment, EqualityCoversTheArtwork)
{
    auto a = moment(music);
    auto b = a;
    EXPECT_EQ(a, b);
    // The two artworks have the same length and differ in the last byte alone, so a comparison of
    // sizes or of mere presence would not tell them apart.
    a.artwork = std::string("\x89PNG", 4);
    b.artwork = std::string("\x89PNH", 4);
    EXPECT_NE(a, b);
    EXPECT_EQ(Moment::showSeconds, 3.6);
}

TEST(MomentText, Shortened)
{
    struct Case {
        char const* text;
        // The longest result in characters, ellipsis included. A longer text keeps limit - 1
        // characters, loses the blanks at the cut and gets the ellipsis: at 4, "Hi there" keeps
        // "Hi " and becomes "Hi…". At least one character is kept before trimming, so limits of 1,
        // 0 and -3 give the two characters "H…".
        int limit;
        char const* shortened;
    };
    for (auto const& c : std::vector<Case> {
             { "Hi there", 4, "Hi…" },
             { "Hi there", 1, "H…" },
             { "Hi there", 0, "H…" },
             { "Hi there", -3, "H…" },
             { "Hi there", 8, "Hi there" },
             { "", 0, "" },
             // Counted in characters: a flag and an accented letter are one each.
             { "🇫🇷e\u0301t\u00e9!", 5, "🇫🇷e\u0301t\u00e9!" },
             { "🇫🇷e\u0301t\u00e9!!", 4, "🇫🇷e\u0301t…" },
             { "a\tb c", 3, "a…" },
             // Only spaces and tabs are trimmed: a kept no-break or ideographic space stays.
             { "ab\u00A0cdefgh", 4, "ab\u00A0…" },
             { "ab\u3000cdefgh", 4, "ab\u3000…" },
             { " \t b", 1, "…" },
         }) {
        SCOPED_TRACE(c.text + std::string(" to ") + std::to_string(c.limit));
        EXPECT_EQ(MomentText::shortened(c.text, c.limit), c.shortened);
    }
}

TEST(MomentText, ClocksAndCounts)
{
    struct Case {
        std::int64_t seconds;
        char const* text;
    };
    // Negative times read as zero. Hours appear from 3600 seconds on, with the minutes then padded
    // to two digits: 3725 is 3600 + 2 * 60 + 5, so 1:02:05. Hours are not turned into days.
    for (auto const& c : std::vector<Case> { { -5, "0:00" }, { 0, "0:00" }, { 245, "4:05" }, { 3599, "59:59" }, { 3600, "1:00:00" },
             { 3725, "1:02:05" }, { 100 * 3600 + 59, "100:00:59" } }) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(MomentText::clock(c.seconds), c.text);
    }
    EXPECT_EQ(MomentText::files(1), "1 file");
    EXPECT_EQ(MomentText::files(0), "0 files");
    EXPECT_EQ(MomentText::files(12), "12 files");
    EXPECT_EQ(MomentText::minutes(1), "1 minute");
    EXPECT_EQ(MomentText::minutes(2), "2 minutes");
}

TEST(MomentText, Bytes)
{
    // Units step by 1000, not 1024, and larger units show more decimals: none for KB here, one for
    // MB, two for GB. Zero has a wording of its own.
    EXPECT_EQ(MomentText::bytes(0), "Zero KB");
    EXPECT_EQ(MomentText::bytes(12'345), "12 KB");
    EXPECT_EQ(MomentText::bytes(4'700'000), "4.7 MB");
    EXPECT_EQ(MomentText::bytes(3'210'000'000), "3.21 GB");
    // Past the largest signed count: read as that count.
    EXPECT_EQ(MomentText::bytes(std::numeric_limits<std::uint64_t>::max()),
        MomentText::bytes(static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
}

TEST(OngoingMoment, MenuBarTitle)
{
    struct Case {
        char const* name;
        OngoingMoment moment;
        // With bars, a note sign and the title, cut to 18 characters; the note and its space don't
        // count. A title of 19 keeps 17 and the ellipsis. Bars that stand still give the same
        // form. With a trailing text, that text alone is shown, uncut and without the title.
        char const* title;
    };
    for (auto const& c : std::vector<Case> {
             { "18 characters whole", ongoing(music, "Eighteen character"), "♪ Eighteen character" },
             { "19 cut to 17", ongoing(music, "Nineteen characters"), "♪ Nineteen characte…" },
             { "cut then trimmed", ongoing(music, "Sixteen letters  and more"), "♪ Sixteen letters…" },
             { "no-break space kept", ongoing(music, "Sixteen letters\u00A0 and more"), "♪ Sixteen letters\u00A0…" },
             { "still bars", ongoing(music, "Paused", OngoingMoment::Trailing::bars(false)), "♪ Paused" },
             { "text as it is", ongoing(focus, "A very long focus session title", OngoingMoment::Trailing::ofText("24:59")), "24:59" },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.moment.menuBarTitle(), c.title);
    }
}

TEST(OngoingMoment, PickPrefersFocus)
{
    auto const song = ongoing(music, "Song");
    auto const focusA = ongoing(focus, "A");
    auto const focusB = ongoing(focus, "B");
    auto const count = ongoing(countdown, "Launch");
    EXPECT_EQ(OngoingMoment::pick({}), std::nullopt);
    EXPECT_EQ(OngoingMoment::pick({ std::nullopt, std::nullopt }), std::nullopt);
    // Focus wins although the song comes before it, and of two focus moments the first is taken.
    // Without a focus the first one present wins, as the countdown does below; empty entries are
    // skipped.
    EXPECT_EQ(OngoingMoment::pick({ song, std::nullopt, focusA, focusB }), focusA);
    EXPECT_EQ(OngoingMoment::pick({ std::nullopt, count, song }), count);
}

TEST(MomentDestination, FromTargetOrKind)
{
    auto const system = homeAt("/Users/ana");
    using D = MomentDestination;
    struct Case {
        char const* name;
        Moment moment;
        D destination;
    };
    // A target decides before the kind does: a drop with the shelf as its target opens the shelf,
    // while a bare drop leads to the Bluetooth settings. Likewise a finished download reveals its
    // file, or without one the Downloads folder in the given home.
    for (auto const& c : std::vector<Case> {
             { "finished file", moment(download, Moment::Target::file("/Users/ana/Downloads/a.zip")), D::revealFile("/Users/ana/Downloads/a.zip") },
             { "shelf", moment(drop, Moment::Target::shelf()), D::shelf() },
             { "open app", moment(battery, Moment::Target::openTavras()), D::tavras() },
             { "bar full", moment(menuBar, Moment::Target::menuBarFull()), D::tavras() },
             { "focus", moment(focus), D::ofPage(AppPage::focus) },
             { "countdown", moment(countdown), D::ofPage(AppPage::moments) },
             { "download", moment(download), D::revealFile("/Users/ana/Downloads") },
             { "battery", moment(battery), D::systemSettings(SystemSettingsPane::battery) },
             { "music", moment(music), D::player() },
             { "drop", moment(drop), D::systemSettings(SystemSettingsPane::bluetooth) },
             { "disk", moment(disk), D::systemSettings(SystemSettingsPane::storage) },
             { "menu bar", moment(menuBar), D::tavras() },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.moment.destination(system), c.destination);
    }
    // The folder is joined as a path, so a home of "/" does not lead to a doubled slash.
    EXPECT_EQ(D::of(download, homeAt("/")), D::revealFile("/Downloads"));
    EXPECT_EQ(ongoing(music, "Song").destination(system), D::player());
    EXPECT_EQ(ongoing(focus, "Work", OngoingMoment::Trailing::ofText("3:00")).destination(system), D::ofPage(AppPage::focus));
    // Paths are compared as written: a trailing slash makes another destination.
    EXPECT_NE(D::revealFile("/a"), D::revealFile("/a/"));
    EXPECT_NE(D::systemSettings(SystemSettingsPane::battery), D::systemSettings(SystemSettingsPane::storage));
}
