/*
 * Checks how file names and typed times are read and written. A name yields a lower-case
 * extension, a base name and a kind, and MorphNaming builds an unused output name from it by
 * asking a predicate whether each candidate is taken. MorphTime converts between seconds and clock
 * text, and ShiftAmount reads a signed offset in looser spelling, returning either seconds or a
 * reason for refusal.
 */
#include "TavraKit/Morph/MorphKind.hpp"
#include "TavraKit/Morph/MorphNaming.hpp"
#include "TavraKit/Morph/MorphTime.hpp"
#include "TavraKit/Morph/ShiftAmount.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <set>

using namespace tavras;

TEST(MorphKind, ExtensionsAndKinds)
{
    struct Case {
        char const* name;
        char const* extension;
        char const* base;
        MorphKind kind;
    };
    // The double ending .TAR.GZ is read as tgz and removed whole from the base name. A leading dot
    // does not start an extension, so .profile is all base name.
    Case const cases[] = {
        { "Backup.TAR.GZ", "tgz", "Backup", MorphKind::other },
        { ".profile", "", ".profile", MorphKind::other },
        { "README", "", "README", MorphKind::other },
        { "name.", "", "name", MorphKind::other },
        { "a.b.JPG", "jpg", "a.b", MorphKind::image },
        { "clip.MKV", "mkv", "clip", MorphKind::other },
        { "Trip.MOV", "mov", "Trip", MorphKind::video },
        { "song.m4b", "m4b", "song", MorphKind::audio },
        { "notes.markdown", "markdown", "notes", MorphKind::document },
        { "talk.vtt", "vtt", "talk", MorphKind::subtitle },
        { "budget.TSV", "tsv", "budget", MorphKind::spreadsheet },
        { "scan.pdf", "pdf", "scan", MorphKind::pdf },
        { "FILE.TIF", "tif", "FILE", MorphKind::image },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MorphKinds::fileExtension(c.name), c.extension);
        EXPECT_EQ(MorphNaming::baseName(c.name), c.base);
        EXPECT_EQ(MorphKinds::of(c.name, false), c.kind);
        // The folder flag wins over the extension, so a folder named scan.pdf is not a PDF.
        EXPECT_EQ(MorphKinds::of(c.name, true), MorphKind::folder);
    }
    EXPECT_EQ(MorphKinds::unreadableReason("clip.MKV"), "macOS can\u2019t open MKV videos without extra software.");
    EXPECT_EQ(MorphKinds::unreadableReason("Deck.key"), "Export from Keynote to convert.");
    EXPECT_EQ(MorphKinds::unreadableReason("clip.mov"), std::nullopt);
    EXPECT_EQ(MorphKinds::unreadable().size(), 12u);
    // Reasons must use the typographic apostrophe, so a straight one in the table fails.
    for (auto const& [extension, reason] : MorphKinds::unreadable())
        EXPECT_EQ(reason.find('\''), std::string::npos) << extension;

    // An extension may belong to one kind only. insert().second is false for a repeat, whether in
    // the same set or under another kind.
    std::set<std::string> seen;
    for (auto const& [kind, set] : MorphKinds::extensions()) {
        for (auto const& extension : set)
            EXPECT_TRUE(seen.insert(extension).second) << extension;
    }
    EXPECT_EQ(title(MorphKind::other), "Other files");
    EXPECT_EQ(symbol(MorphKind::subtitle), "captions.bubble");
    EXPECT_EQ(platform::fromRawValue<MorphKind>("spreadsheet"), MorphKind::spreadsheet);
    EXPECT_EQ(platform::fromRawValue<MorphKind>("Image"), std::nullopt);
}

TEST(MorphNaming, OutputNamesInARealFolder)
{
    test::TemporaryFolder folder;
    // The stream is a temporary that closes at the end of the statement, so the file is on disk
    // before the next check.
    auto const touch = [&](std::string const& name) { std::ofstream(folder.path() / name) << "x"; };
    // Made before the files exist, yet it must report them later, so it has to look at the folder
    // on each call rather than keep a listing.
    auto const taken = MorphNaming::takenIn(folder.path());

    touch("Trip.MOV");
    EXPECT_EQ(MorphNaming::outputName("Trip.MOV", "compressed", "mov", taken), "Trip (compressed).mov");
    touch("Trip (compressed).mov");
    EXPECT_EQ(MorphNaming::outputName("Trip.MOV", "compressed", "mov", taken), "Trip (compressed) 2.mov");

    touch("notes.txt");
    EXPECT_EQ(MorphNaming::outputName("notes.txt", std::nullopt, "txt", taken), "notes 2.txt");
    // The source in another letter case is never taken, even where a case-sensitive folder calls the name free.
    touch("Photo.PNG");
    EXPECT_EQ(MorphNaming::outputName("Photo.PNG", std::nullopt, "png", taken), "Photo 2.png");
    EXPECT_EQ(MorphNaming::outputName("Photo.PNG", std::nullopt, "png", [](std::string const&) { return false; }), "Photo 2.png");
    // An empty extension and a missing one both give a name without a trailing dot.
    EXPECT_EQ(MorphNaming::outputName("report.pdf", "pages", "", taken), "report (pages)");
    EXPECT_EQ(MorphNaming::outputName("report.pdf", "pages", std::nullopt, taken), "report (pages)");

    // The link points at nothing, and std::filesystem::exists would follow it and report false.
    // The name is still in use in the folder, so it must count as taken.
    std::filesystem::create_symlink(folder.path() / "nowhere", folder.path() / "link.txt");
    EXPECT_EQ(MorphNaming::unusedName("link.txt", taken), "link 2.txt");
    // The number goes before the whole .tar.gz ending and starts at 2; since 2 is taken as well,
    // the result is 3.
    touch("Backup.tar.gz");
    touch("Backup 2.tar.gz");
    EXPECT_EQ(MorphNaming::unusedName("Backup.tar.gz", taken), "Backup 3.tar.gz");
    EXPECT_EQ(MorphNaming::unusedName("free.txt", taken), "free.txt");
    EXPECT_EQ(MorphNaming::unusedName(".profile", [](std::string const& n) { return n == ".profile"; }), ".profile 2");
}

TEST(MorphTime, Texts)
{
    struct Case {
        double seconds;
        char const* text;
    };
    // Rounding to tenths comes before the split into minutes and seconds: 59.96 becomes 60.0 and
    // prints as 1:00, not 0:60. A zero tenth is dropped. Values above 360000, which is 100 hours,
    // are held there, while negative values and NaN print as zero.
    Case const cases[] = {
        { 0, "0:00" },
        { 65.25, "1:05.3" },
        { 59.96, "1:00" },
        { 3725, "1:02:05" },
        { 360000, "100:00:00" },
        { 1e9, "100:00:00" },
        { -5, "0:00" },
        { std::numeric_limits<double>::quiet_NaN(), "0:00" },
        { 0.05, "0:00.1" },
        { 3599.95, "1:00:00" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(MorphTime::text(c.seconds), c.text);
    }
}

TEST(MorphTime, ReadingTypedTimes)
{
    struct Case {
        char const* text;
        std::optional<double> seconds;
    };
    // Only the first part may exceed 59, so 90:00 is 90 * 60 = 5400 but 1:60 is refused. The sign
    // applies to the whole time, making -1:30,5 equal to -90.5, and a comma works as the decimal
    // point. Spaces and tabs at the ends are trimmed, a newline is not.
    Case const cases[] = {
        { "61", 61 },
        { "1:60", std::nullopt },
        { "1::2", std::nullopt },
        { "1:2:3:4", std::nullopt },
        { "100:00:01", std::nullopt },
        { "100:00:00", 360000 },
        { "90:00", 5400 },
        { " -1:30,5\t", -90.5 },
        { "+2.", 2 },
        { ".5", std::nullopt },
        { "1.2.3", std::nullopt },
        { "1e3", std::nullopt },
        { "1234567890", std::nullopt },
        { "- 1", std::nullopt },
        { "", std::nullopt },
        { "\n1", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MorphTime::seconds(c.text), c.seconds);
    }
    EXPECT_EQ(MorphTime::clockTime({}), 0);
}

TEST(ShiftAmount, Reading)
{
    struct Case {
        char const* text;
        ShiftAmount amount;
    };
    // A unit in any letter case and the minus sign U+2212 are accepted, even with a space after
    // the sign, which MorphTime::seconds refuses. The limit is 86400 seconds either way and is
    // itself allowed. Blank text, unreadable text and zero each have their own reason.
    Case const cases[] = {
        { "2.5 s", ShiftAmount::bySeconds(2.5) },
        { "-1 sec", ShiftAmount::bySeconds(-1) },
        { "\u2212 1,5 seconds", ShiftAmount::bySeconds(-1.5) },
        { "+0:30", ShiftAmount::bySeconds(30) },
        { "1:00:00", ShiftAmount::bySeconds(3600) },
        { "3 SECS", ShiftAmount::bySeconds(3) },
        { "0", ShiftAmount::invalid(ShiftAmount::zeroReason) },
        { "0.0 s", ShiftAmount::invalid(ShiftAmount::zeroReason) },
        { "86400", ShiftAmount::bySeconds(86400) },
        { "-86400.1", ShiftAmount::invalid(ShiftAmount::tooLongReason) },
        { "abc", ShiftAmount::invalid(ShiftAmount::unreadableReason) },
        { "  ", ShiftAmount::invalid(ShiftAmount::emptyReason) },
        { "s", ShiftAmount::invalid(ShiftAmount::unreadableReason) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShiftAmount::read(c.text), c.amount);
    }
    // An amount holds either seconds or a reason; the accessor for the other one returns empty.
    EXPECT_EQ(ShiftAmount::bySeconds(2).seconds(), 2);
    EXPECT_EQ(ShiftAmount::bySeconds(2).reason(), std::nullopt);
    EXPECT_EQ(ShiftAmount::invalid(ShiftAmount::zeroReason).seconds(), std::nullopt);
}
