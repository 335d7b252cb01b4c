/*
 * Checks how a requested conversion or tool run becomes a planned output, and how that plan
 * becomes a file name that is free beside the source. A plan holds an optional fixed name, an
 * optional tag, an optional extension and whether dates are kept. The first test is a table whose
 * rows feed one action, kind, source name, file count, choice and set of capabilities to plan()
 * and compare the whole result. The second test carries plans on into name() against a real
 * temporary folder, so the files touched earlier in it decide what the later lines expect.
 */
#include "TavraKit/Morph/MorphOutput.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace tavras;
using enum MorphTool;

TEST(MorphOutput, Plans)
{
    // The full set is held by reference, so each reduced set begins as a copy; erasing from a copy
    // leaves the full set whole for the other rows.
    auto const& all = MorphCapabilities::everything();
    MorphCapabilities noHEICNoFLAC = all;
    noHEICNoFLAC.imageFormats.erase(MorphFormat::heic);
    noHEICNoFLAC.audioFormats.erase(MorphFormat::flac);
    MorphCapabilities onlyPDF = all;
    // PDF is left as the sole writable picture format here, to show that it does not count as one:
    // a.pdf treated as a picture still comes out as png.
    onlyPDF.imageFormats = { MorphFormat::pdf };

    struct Case {
        char const* name;
        MorphAction action;
        MorphKind kind;
        char const* source;
        int fileCount;
        // Matched by its exact spelling: "jpeg" gives a jpg still, while "JPEG" and no choice both
        // give png.
        std::optional<std::string> choice;
        MorphCapabilities capabilities;
        MorphOutput output;
    };
    auto const tool = [](MorphTool t) { return MorphAction::of(t); };
    // Leaves the fixed name empty, since the rows of the table take their name from the source;
    // plans with a fixed name are checked after the loop.
    auto const out = [](std::optional<std::string> tag, std::optional<std::string> extension, bool keepsDates) {
        return MorphOutput { std::nullopt, std::move(tag), std::move(extension), keepsDates };
    };
    // A tool keeps the source's extension, in lower case, where that format can be written:
    // IMG.HEIC resized stays heic, but turns png once heic is taken out of the capabilities.
    // Otherwise the kind decides: 3gp and avi become mov, mp3 becomes m4a, dng becomes png. Rows
    // that end in separate pages have no extension.
    Case const cases[] = {
        { "pdf to png pages", MorphAction::convert(MorphFormat::png), MorphKind::pdf, "report.pdf", 1, {}, all, out("pages", {}, true) },
        { "pdf to heic", MorphAction::convert(MorphFormat::heic), MorphKind::pdf, "report.pdf", 1, {}, all, out({}, "heic", true) },
        { "jpeg", MorphAction::convert(MorphFormat::jpeg), MorphKind::image, "a.png", 1, {}, all, out({}, "jpg", true) },
        { "hevc", MorphAction::convert(MorphFormat::hevc), MorphKind::video, "a.mov", 1, {}, all, out({}, "mp4", true) },
        { "alac", MorphAction::convert(MorphFormat::alac), MorphKind::audio, "a.wav", 1, {}, all, out({}, "m4a", true) },
        { "heic resized", tool(resize), MorphKind::image, "IMG.HEIC", 1, {}, all, out("resized", "heic", true) },
        { "heic resized without heic", tool(resize), MorphKind::image, "IMG.HEIC", 1, {}, noHEICNoFLAC, out("resized", "png", true) },
        { "jpe kept", tool(resize), MorphKind::image, "a.jpe", 1, {}, all, out("resized", "jpe", true) },
        { "pdf never counts", tool(hideFaces), MorphKind::image, "a.pdf", 1, {}, onlyPDF, out("faces blurred", "png", true) },
        { "raw picture", tool(crop), MorphKind::image, "a.dng", 1, {}, all, out("cropped", "png", true) },
        { "video resized", tool(resize), MorphKind::video, "a.m4v", 1, {}, all, out("resized", "m4v", true) },
        { "3gp trimmed", tool(trim), MorphKind::video, "clip.3gp", 1, {}, all, out("trimmed", "mov", true) },
        { "mp4 trimmed", tool(trim), MorphKind::video, "clip.mp4", 1, {}, all, out("trimmed", "mp4", true) },
        { "audio trimmed", tool(trim), MorphKind::audio, "a.aif", 1, {}, all, out("trimmed", "aif", true) },
        { "pdf compressed", tool(compress), MorphKind::pdf, "a.pdf", 1, {}, all, out("compressed", "pdf", true) },
        { "video compressed", tool(compress), MorphKind::video, "a.qt", 1, {}, all, out("compressed", "mov", true) },
        { "pdf rotated", tool(rotate), MorphKind::pdf, "a.pdf", 1, {}, all, out("rotated", "pdf", true) },
        { "flac louder", tool(louder), MorphKind::audio, "song.flac", 1, {}, all, out("evened out", "flac", true) },
        { "flac louder without flac", tool(louder), MorphKind::audio, "song.flac", 1, {}, noHEICNoFLAC, out("evened out", "m4a", true) },
        { "mp3 louder", tool(louder), MorphKind::audio, "song.mp3", 1, {}, all, out("evened out", "m4a", true) },
        { "still jpeg", tool(snapshot), MorphKind::video, "a.mov", 1, "jpeg", all, out("still", "jpg", false) },
        { "still JPEG", tool(snapshot), MorphKind::video, "a.mov", 1, "JPEG", all, out("still", "png", false) },
        { "still", tool(snapshot), MorphKind::video, "a.mov", 1, {}, all, out("still", "png", false) },
        { "muted", tool(mute), MorphKind::video, "a.avi", 1, {}, all, out("no sound", "mov", true) },
        { "shifted", tool(shiftTimes), MorphKind::subtitle, "talk.VTT", 1, {}, all, out("shifted", "vtt", true) },
        { "text", tool(copyText), MorphKind::image, "a.png", 1, {}, all, out("text", "txt", false) },
        { "code", tool(readCode), MorphKind::image, "a.png", 1, {}, all, out("QR code", "txt", false) },
        { "cut out", tool(removeBackground), MorphKind::image, "a.jpg", 1, {}, all, out("cut out", "png", true) },
        { "clean video", tool(stripInfo), MorphKind::video, "a.mp4", 1, {}, all, out("clean", "mp4", true) },
        { "clean pdf", tool(stripInfo), MorphKind::pdf, "a.pdf", 1, {}, all, out("clean", "pdf", true) },
        { "edited sound", tool(edit), MorphKind::audio, "a.caf", 1, {}, all, out("edited", "caf", true) },
        { "edited video", tool(edit), MorphKind::video, "a.mp4", 1, {}, all, out("edited", "mp4", true) },
        { "joined sound", tool(join), MorphKind::audio, "a.m4b", 2, {}, all, out("joined", "m4a", false) },
        { "joined video", tool(join), MorphKind::video, "a.mov", 2, {}, all, out("joined", "mov", false) },
        { "joined pictures", tool(join), MorphKind::image, "a.png", 2, {}, all, out("joined", "pdf", false) },
        { "split", tool(split), MorphKind::pdf, "a.pdf", 1, {}, all, out("pages", {}, false) },
        { "one zipped", tool(zip), MorphKind::image, "photo.png", 1, {}, all, out({}, "zip", false) },
        { "archived", tool(appleArchive), MorphKind::other, "x", 1, {}, all, out({}, "aar", false) },
    };
    for (auto const& c : cases) {
        // Names the row in a failure message, as the expectation below is the same line for each
        // row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MorphOutput::plan(c.action, c.kind, c.source, c.fileCount, c.choice, c.capabilities), c.output);
    }
    // Several files have no single source to be named after, so the plan carries the fixed name
    // "Archive"; the table's rows with one file leave it empty.
    EXPECT_EQ(MorphOutput::plan(tool(zip), MorphKind::other, "a.png", 3, {}, all), (MorphOutput { "Archive", std::nullopt, "zip", false }));
    EXPECT_EQ(MorphOutput::plan(tool(appleArchive), MorphKind::other, "a.png", 2, {}, all), (MorphOutput { "Archive", std::nullopt, "aar", false }));
}

TEST(MorphOutput, NamesBesideTheSource)
{
    test::TemporaryFolder folder;
    // The stream is a temporary and closes at the end of the statement, so the file is on disk
    // before the next line asks about it.
    auto const touch = [&](std::string const& name) { std::ofstream(folder.path() / name) << "x"; };
    // Made while the folder is still empty, yet it has to see the files touched later, so it must
    // look into the folder when it is asked.
    auto const taken = MorphNaming::takenIn(folder.path());
    auto const& all = MorphCapabilities::everything();

    touch("Trip.mov");
    // The tag goes in brackets between the stem and the extension.
    EXPECT_EQ(MorphOutput::plan(MorphAction::of(compress), MorphKind::video, "Trip.mov", 1, {}, all).name("Trip.mov", taken), "Trip (compressed).mov");

    auto const archive = MorphOutput::plan(MorphAction::of(zip), MorphKind::other, "a.png", 3, {}, all);
    EXPECT_EQ(archive.name("a.png", taken), "Archive.zip");
    touch("Archive.zip");
    // The same plan as two lines above gives another name now that Archive.zip exists; the number
    // goes before the extension.
    EXPECT_EQ(archive.name("a.png", taken), "Archive 2.zip");
    EXPECT_EQ(MorphOutput::plan(MorphAction::of(zip), MorphKind::image, "photo.png", 1, {}, all).name("photo.png", taken), "photo.zip");
    // Without an extension the name ends after the tag, with no dot left behind.
    EXPECT_EQ(MorphOutput::plan(MorphAction::convert(MorphFormat::png), MorphKind::pdf, "report.pdf", 1, {}, all).name("report.pdf", taken),
        "report (pages)");

    // The source's own name in any letter case, even when reported free.
    touch("Photo.PNG");
    // Reports each name as free, so a number in the result can come only from comparing with the
    // source's name.
    auto const free = [](std::string const&) { return false; };
    // With no tag, Photo.PNG would become Photo.png, which is the source itself on a file system
    // that ignores letter case.
    MorphOutput const same { std::nullopt, std::nullopt, "png", true };
    EXPECT_EQ(same.name("Photo.PNG", taken), "Photo 2.png");
    EXPECT_EQ(same.name("Photo.PNG", free), "Photo 2.png");
    // A fixed name is compared with the source too, and its extension keeps the case it was given:
    // Photo.PNG against photo.png gives "Photo 2.PNG".
    MorphOutput const named { "Photo", std::nullopt, "PNG", true };
    EXPECT_EQ(named.name("photo.png", free), "Photo 2.PNG");

    // Dots in a fixed name are part of it and not an extension to cut off, so the tag follows
    // "final" and not "v1.2".
    MorphOutput const dotted { "v1.2.final", "shifted", "srt", true };
    EXPECT_EQ(dotted.name("talk.srt", taken), "v1.2.final (shifted).srt");
}
