/*
 * Checks reading, writing and shifting subtitles in the SRT and WebVTT forms. Between the two
 * forms stand cues, each a start and an end in seconds with a text: parse() makes them from either
 * form, srt() and vtt() write them out. A shift can be made on the cues or, with shiftedVTT(), on
 * the text of a file, which keeps its notes, identifiers and settings. The last test sends the
 * same cues through /usr/bin/ffmpeg in both directions, so that program has to be installed.
 */
#include "TavraKit/Morph/Subtitles.hpp"

#include "Platform/ChildProcess.hpp"
#include "Platform/Files.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;

namespace {

using Cues = std::vector<SubtitleCue>;

// Writes the input under its name, has ffmpeg convert it and returns the converted text. ffmpeg
// picks both forms by the file extensions, so the names must end in .srt or .vtt. A failed run is
// recorded as a failure but does not stop the test; a file that cannot be read gives an empty
// string.
std::string ffmpeg(test::TemporaryFolder const& folder, std::string const& input, std::string const& inputName, std::string const& outputName)
{
    auto const in = folder.path() / inputName;
    auto const out = folder.path() / outputName;
    platform::writeAtomically(in, input);
    // -nostdin keeps ffmpeg from waiting for keys, and -y from asking before it writes over a
    // file.
    auto const exit = platform::ChildProcess::run({ "/usr/bin/ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", in.string(), out.string() });
    EXPECT_EQ(exit.status, 0) << inputName << " to " << outputName;
    return platform::readFile(out).value_or("");
}

}

TEST(Subtitles, ReadingBothForms)
{
    struct Case {
        char const* name;
        std::string text;
        Cues cues;
    };
    // A block whose time line cannot be read is dropped alone and the next one still counts: 61
    // seconds, "->" and a second arrow each lose their own block. An end before its start is
    // raised to the start, so 5 to 1 becomes 5 to 5. A cue without text stays, with an empty text.
    // 100 hours, 360000 seconds, is still accepted; one millisecond more is not.
    Case const cases[] = {
        { "srt block", "1\n00:00:01,000 --> 00:00:02,500\nHello\nWorld\n", { { 1, 2.5, "Hello\nWorld" } } },
        { "vtt with settings", "WEBVTT\n\n00:01.500 --> 00:03.000 align:start\nHi\n", { { 1.5, 3, "Hi" } } },
        { "end before start", "00:00:05,000 --> 00:00:01,000\nx", { { 5, 5, "x" } } },
        { "sixty seconds", "00:00:61,000 --> 00:01:02,000\nx\n\n00:00:01,000 --> 00:00:02,000\ny", { { 1, 2, "y" } } },
        { "mark, returns and identifiers",
            "\xEF\xBB\xBFWEBVTT - title\r\n\r\nNOTE a note\r\nmore\r\n\r\nSTYLE\r\n::cue { color: red }\r\n\r\nintro\r\n00:00:01.000 --> 00:00:02.000\r\nOne\r\n\r\n\r\n"
            "00:00:03.000-->00:00:04.000 line:90%\rTwo",
            { { 1, 2, "One" }, { 3, 4, "Two" } } },
        { "broken blocks", "1\n00:00:01,000 -> 00:00:02,000\nno\n\n2\nxx --> 00:00:02,000\nno\n\n3\n00:00:01,000 --> 00:00:02,000 --> 00:00:03,000\nno\n\n"
                           "4\n00:00:04,000 --> 00:00:05,000\n",
            { { 4, 5, "" } } },
        { "blank lines of spaces", "00:01.000 --> 00:02.000\na\n \t \n00:03.000 --> 00:04.000\nb", { { 1, 2, "a" }, { 3, 4, "b" } } },
        { "hours beyond two digits", "100:00:00.000 --> 100:00:00.000\nend", { { 360000, 360000, "end" } } },
        { "beyond a hundred hours", "100:00:00.001 --> 100:00:01.000\nend", {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Subtitles::parse(c.text), c.cues);
    }
    EXPECT_EQ(Subtitles::time(" 01:02 "), 62);
    // 1 × 3600 + 2 × 60 + 3.5; a comma serves as well as a point, and a single digit after it
    // means tenths.
    EXPECT_EQ(Subtitles::time("1:02:03,5"), 3723.5);
    // A time needs two or three parts between colons, so a bare number and four parts are both
    // refused.
    EXPECT_EQ(Subtitles::time("5"), std::nullopt);
    EXPECT_EQ(Subtitles::time("1:2:3:4"), std::nullopt);
}

TEST(Subtitles, Writing)
{
    Cues const cues { { 1, 2.5, "A" }, { 3, 4, "B" } };
    EXPECT_EQ(Subtitles::srt(cues), "1\n00:00:01,000 --> 00:00:02,500\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n");
    EXPECT_EQ(Subtitles::vtt(cues), "WEBVTT\n\n00:00:01.000 --> 00:00:02.500\nA\n\n00:00:03.000 --> 00:00:04.000\nB\n");
    // No cues give an empty SRT text, while WebVTT still needs its header line.
    EXPECT_EQ(Subtitles::srt({}), "");
    EXPECT_EQ(Subtitles::vtt({}), "WEBVTT\n\n");
    struct Case {
        double seconds;
        char const* stamp;
    };
    // Times are held between zero and 100 hours, the same bound parse() accepts, and NaN counts as
    // zero. Milliseconds are rounded and not cut: 1.0005 gives 001.
    Case const cases[] = { { 400000, "100:00:00,000" }, { -1, "00:00:00,000" }, { 1.0005, "00:00:01,001" },
        { std::numeric_limits<double>::quiet_NaN(), "00:00:00,000" }, { 3723.25, "01:02:03,250" } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Subtitles::stamp(c.seconds, ','), c.stamp);
    }
    // Tags go even when they are never closed, as with the voice tag here, and a blank line parts
    // the cues.
    EXPECT_EQ(Subtitles::plainText({ { 0, 1, "<i>Hi</i>" }, { 1, 2, "Yo <v Bob>there" } }), "Hi\n\nYo there\n");
    EXPECT_EQ(Subtitles::plainText({}), "\n");
    EXPECT_EQ(Subtitles::parse(Subtitles::srt(cues)), cues);
    EXPECT_EQ(Subtitles::parse(Subtitles::vtt(cues)), cues);
}

TEST(Subtitles, Shifting)
{
    // The first cue would run from -2 to -1 and is dropped; the second moves from 5 and 6 to 2 and
    // 3.
    EXPECT_EQ(Subtitles::shifted({ { 1, 2, "a" }, { 5, 6, "b" } }, -3), (Cues { { 2, 3, "b" } }));
    // A cue that straddles zero is kept and its start raised to 0: -1 to 2 becomes 0 to 2.
    EXPECT_EQ(Subtitles::shifted({ { 1, 4, "a" } }, -2), (Cues { { 0, 2, "a" } }));

    std::string const file = "WEBVTT\n\nNOTE keep me\n\n\n\nintro\n00:00:01.000 --> 00:00:02.000 line:90%\nHello\n\n00:00:00.500 --> 00:00:01.000\ngone\n\nbroken --> x\nstays";
    auto const moved = Subtitles::shiftedVTT(file, 1.5);
    // Blocks come out parted by one blank line, so the run of them after the note shrinks, and the
    // text ends in a line break. The block with the unreadable time stays as it is and is not
    // counted.
    EXPECT_EQ(moved.text,
        "WEBVTT\n\nNOTE keep me\n\nintro\n00:00:02.500 --> 00:00:03.500 line:90%\nHello\n\n00:00:02.000 --> 00:00:02.500\ngone\n\nbroken --> x\nstays\n");
    EXPECT_EQ(moved.cues, 2);
    auto const earlier = Subtitles::shiftedVTT(file, -1);
    // The second cue would run from -0.5 to 0; a cue that ends at zero is dropped, which leaves
    // one.
    EXPECT_EQ(earlier.text, "WEBVTT\n\nNOTE keep me\n\nintro\n00:00:00.000 --> 00:00:01.000 line:90%\nHello\n\nbroken --> x\nstays\n");
    EXPECT_EQ(earlier.cues, 1);
    EXPECT_EQ(Subtitles::shiftedVTT("", 1).text, "\n");
    // The tab after the arrow becomes a space and the hours are filled in, but what follows the
    // end time is kept with its own tab.
    EXPECT_EQ(Subtitles::shiftedVTT("00:01.000 -->\t00:02.000\tvertical:rl\nx", 1).text, "00:00:02.000 --> 00:00:03.000\tvertical:rl\nx\n");
}

TEST(Subtitles, FilesOfARealConverter)
{
    test::TemporaryFolder folder;
    // Has line ends of a carriage return and a line feed, and a tag, which parse() leaves in the
    // cue's text.
    std::string const handWritten = "1\r\n00:00:01,000 --> 00:00:02,500\r\n<i>Hello</i>\r\nWorld\r\n\r\n2\r\n00:01:03,250 --> 00:01:05,000\r\nBye\r\n";
    Cues const expected { { 1, 2.5, "<i>Hello</i>\nWorld" }, { 63.25, 65, "Bye" } };
    EXPECT_EQ(Subtitles::parse(handWritten), expected);
    EXPECT_EQ(Subtitles::parse(ffmpeg(folder, handWritten, "hand.srt", "hand.vtt")), expected);

    // ffmpeg reads what we write in both forms.
    auto const fromOurSRT = Subtitles::parse(ffmpeg(folder, Subtitles::srt(expected), "ours.srt", "back.vtt"));
    EXPECT_EQ(fromOurSRT, expected);
    auto const fromOurVTT = Subtitles::parse(ffmpeg(folder, Subtitles::vtt(expected), "ours.vtt", "back.srt"));
    EXPECT_EQ(fromOurVTT, expected);
    auto const shifted = Subtitles::shiftedVTT(Subtitles::vtt(expected), 10);
    // Shifting the file and shifting the cues must agree: 63.25 becomes 73.25 either way.
    EXPECT_EQ(Subtitles::parse(ffmpeg(folder, shifted.text, "shifted.vtt", "shifted.srt")), Subtitles::shifted(expected, 10));
}
