/*
 * Pins down which conversions and tools are offered for a kind of file, with their exact wording,
 * order and ids. The larger checks are tables: each row's inputs go to MorphCatalog, the offers
 * that come back are reduced to action ids or searched for one id, and the result is compared with
 * the row. MorphCapabilities is the second input, once full and once empty, which separates what
 * is listed from what can be made.
 */
#include "TavraKit/Morph/MorphAction.hpp"
#include "TavraKit/Morph/MorphCatalog.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using enum MorphFormat;

namespace {

// Keeps the order of the offers, so comparing the result with a vector also tests the order in
// which the catalogue lists them.
std::vector<std::string> ids(std::vector<MorphOffer> const& offers)
{
    std::vector<std::string> result;
    for (auto const& offer : offers)
        result.push_back(offer.action.id());
    return result;
}

// Returns a reference into the vector passed in. Callers hand over temporaries, so they must copy
// the offer or finish with it in the same expression. A missing id throws, which fails the test at
// once.
MorphOffer const& offer(std::vector<MorphOffer> const& offers, std::string const& actionID)
{
    for (auto const& o : offers) {
        if (o.action.id() == actionID)
            return o;
    }
    throw std::runtime_error("no offer " + actionID);
}

}

// Sends each format and tool through its id and back. The loops walk allCases, so a new enum case
// is covered without editing them.
TEST(MorphAction, IDs)
{
    for (auto const format : platform::allCases<MorphFormat>()) {
        auto const action = MorphAction::convert(format);
        EXPECT_EQ(MorphAction::fromID(action.id()), action) << action.id();
        EXPECT_EQ(action.toolCase(), std::nullopt);
    }
    for (auto const tool : platform::allCases<MorphTool>()) {
        auto const action = MorphAction::of(tool);
        EXPECT_EQ(MorphAction::fromID(action.id()), action) << action.id();
        EXPECT_EQ(action.toolCase(), tool);
    }
    // Parsing is exact. The id uses the format's name, so to.jpeg is valid but to.jpg is not;
    // letter case counts, and spaces around the id are not trimmed.
    for (char const* id : { "to.jpg", "to.JPEG", "tool.", "to.", "tool.Zip", " to.png", "to.png ", "tools.zip", "" })
        EXPECT_EQ(MorphAction::fromID(id), std::nullopt) << id;
    // Id, title and file extension are separate: to.hevc is saved as mp4, so a file name cannot be
    // built from the id.
    EXPECT_EQ(MorphAction::convert(hevc).id(), "to.hevc");
    EXPECT_EQ(MorphAction::convert(hevc).title(), "HEVC");
    EXPECT_EQ(fileExtension(hevc), "mp4");
    EXPECT_EQ(MorphAction::convert(alac).title(), "Apple Lossless");
    EXPECT_EQ(fileExtension(alac), "m4a");
    EXPECT_EQ(fileExtension(jpeg), "jpg");
    EXPECT_EQ(MorphAction::of(MorphTool::appleArchive).id(), "tool.appleArchive");
    EXPECT_EQ(MorphAction::of(MorphTool::snapshot).title(), "Still Frame");

    // Collects formats whose extension is not theirs alone: mp4 and hevc share mp4, m4a and alac
    // share m4a.
    std::vector<MorphFormat> sharing;
    for (auto const format : platform::allCases<MorphFormat>()) {
        if (sharesExtension(format))
            sharing.push_back(format);
    }
    EXPECT_EQ(sharing, (std::vector<MorphFormat> { mp4, hevc, m4a, alac }));
    EXPECT_NE((MorphChoice { "medium", "Medium" }), (MorphChoice { "medium", "Smaller" }));
}

// A target is left out when the files already have that format, judged from their extensions. All
// of them must match: jpg with jpeg drops to.jpeg, while jpg with png keeps both to.jpeg and
// to.png. An empty set drops nothing.
TEST(MorphCatalog, ConversionTargets)
{
    auto const& all = MorphCapabilities::everything();
    struct Case {
        char const* name;
        MorphKind kind;
        std::set<std::string> extensions;
        std::vector<std::string> targets;
    };
    // The mp4 and m4a rows keep their own format as a target, because a shared extension does not
    // tell which format is inside. Aliases do count: aif drops to.aiff, htm drops to.html and text
    // drops to.txt.
    Case const cases[] = {
        { "image jpg", MorphKind::image, { "jpg" }, { "to.png", "to.heic", "to.avif", "to.webp", "to.tiff", "to.gif", "to.bmp", "to.pdf" } },
        { "image unknown", MorphKind::image, {},
            { "to.png", "to.jpeg", "to.heic", "to.avif", "to.webp", "to.tiff", "to.gif", "to.bmp", "to.pdf" } },
        { "image jpg and jpeg", MorphKind::image, { "jpg", "jpeg" },
            { "to.png", "to.heic", "to.avif", "to.webp", "to.tiff", "to.gif", "to.bmp", "to.pdf" } },
        { "image jpg and png", MorphKind::image, { "jpg", "png" },
            { "to.png", "to.jpeg", "to.heic", "to.avif", "to.webp", "to.tiff", "to.gif", "to.bmp", "to.pdf" } },
        { "video mp4", MorphKind::video, { "mp4" }, { "to.mp4", "to.hevc", "to.mov", "to.m4v", "to.gif", "to.m4a" } },
        { "audio m4a", MorphKind::audio, { "m4a" }, { "to.m4a", "to.alac", "to.wav", "to.aiff", "to.caf", "to.flac", "to.mp3" } },
        { "audio aif", MorphKind::audio, { "aif" }, { "to.m4a", "to.alac", "to.wav", "to.caf", "to.flac", "to.mp3" } },
        { "pdf", MorphKind::pdf, { "pdf" }, { "to.png", "to.jpeg", "to.txt" } },
        { "document htm", MorphKind::document, { "htm" }, { "to.pdf", "to.docx", "to.odt", "to.rtf", "to.txt" } },
        { "document text", MorphKind::document, { "text" }, { "to.pdf", "to.docx", "to.odt", "to.rtf", "to.html" } },
        { "subtitle srt", MorphKind::subtitle, { "srt" }, { "to.vtt", "to.txt" } },
        { "spreadsheet tsv", MorphKind::spreadsheet, { "tsv" }, { "to.xlsx" } },
        { "folder", MorphKind::folder, {}, {} },
        { "other", MorphKind::other, { "zip" }, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(MorphCatalog::conversions(c.kind, c.extensions, all)), c.targets);
    }
    // The kind matters as well as the extension: png on files of kind pdf does not count as
    // already PNG.
    EXPECT_FALSE(MorphCatalog::isAlready(png, MorphKind::pdf, { "png" }));
    EXPECT_TRUE(MorphCatalog::isAlready(pdf, MorphKind::pdf, { "pdf" }));
    EXPECT_FALSE(MorphCatalog::isAlready(mp4, MorphKind::video, { "mp4" }));
    EXPECT_EQ(MorphCatalog::sameFormat(alac), (std::set<std::string> { "m4a" }));
    EXPECT_EQ(MorphCatalog::sameFormat(aiff), (std::set<std::string> { "aif", "aiff" }));
    EXPECT_EQ(MorphCatalog::sameFormat(webp), (std::set<std::string> { "webp" }));
}

// A target that cannot be made stays in the list and carries a reason. If it were dropped, offer()
// would throw here.
TEST(MorphCatalog, DetailsAndAvailability)
{
    auto const& all = MorphCapabilities::everything();
    // With nothing supported, MP4, GIF and M4A from a video are still ready, as are the PDF,
    // subtitle, spreadsheet and document rows below.
    MorphCapabilities const none { {}, {}, false, {} };
    struct Case {
        char const* name;
        MorphKind kind;
        MorphCapabilities capabilities;
        char const* action;
        char const* detail;
        std::optional<std::string> reason;
    };
    // MP3 is refused even with the full set, so its reason does not depend on the capabilities
    // passed in.
    Case const cases[] = {
        { "mp3 never", MorphKind::audio, all, "to.mp3", "A copy as MP3.", "macOS can\u2019t make MP3 files. M4A plays almost everywhere MP3 does." },
        { "flac missing", MorphKind::audio, none, "to.flac", "A copy as FLAC.", "This Mac can\u2019t make FLAC files." },
        { "alac missing", MorphKind::audio, none, "to.alac", "Lossless M4A.", "This Mac can\u2019t make Apple Lossless files." },
        { "aac", MorphKind::audio, all, "to.m4a", "Small AAC that plays everywhere.", std::nullopt },
        { "webp missing", MorphKind::image, none, "to.webp", "A copy as WebP.", "macOS can open WebP pictures but can\u2019t save them." },
        { "heic missing", MorphKind::image, none, "to.heic", "A copy as HEIC.", "This version of macOS can\u2019t save HEIC pictures." },
        { "image pdf", MorphKind::image, all, "to.pdf", "Each picture as a one-page PDF.", std::nullopt },
        { "no hevc", MorphKind::video, none, "to.hevc", "Half the size of MP4 for Apple devices.", "This Mac can\u2019t make HEVC video." },
        { "gif without hevc", MorphKind::video, none, "to.gif", "An animated GIF of the first 30 seconds.", std::nullopt },
        { "h264", MorphKind::video, none, "to.mp4", "H.264 video that plays everywhere.", std::nullopt },
        { "sound only", MorphKind::video, none, "to.m4a", "Only the sound as M4A.", std::nullopt },
        { "pdf pages", MorphKind::pdf, none, "to.png", "Each page as a PNG picture in a folder.", std::nullopt },
        { "pdf jpeg pages", MorphKind::pdf, none, "to.jpeg", "Each page as a JPEG picture in a folder.", std::nullopt },
        { "pdf text", MorphKind::pdf, none, "to.txt", "The text of every page.", std::nullopt },
        { "subtitle words", MorphKind::subtitle, none, "to.txt", "Only the words without times.", std::nullopt },
        { "csv", MorphKind::spreadsheet, none, "to.csv", "The first sheet as comma-separated text.", std::nullopt },
        { "xlsx", MorphKind::spreadsheet, none, "to.xlsx", "An Excel workbook with one sheet.", std::nullopt },
        { "document", MorphKind::document, none, "to.html", "A copy as Web Page.", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty extension set stops targets from being filtered out as already done. The offer
        // is copied because the vector it comes from is gone after this line.
        auto const o = offer(MorphCatalog::conversions(c.kind, {}, c.capabilities), c.action);
        EXPECT_EQ(o.detail, c.detail);
        EXPECT_EQ(o.availability.reason(), c.reason);
        EXPECT_EQ(o.kind, c.kind);
    }
    // The offer's id puts the kind before the action's id, so the same action offered for two
    // kinds gets two ids.
    auto const gif = offer(MorphCatalog::conversions(MorphKind::video, {}, all), "to.gif");
    EXPECT_EQ(gif.id(), "video.to.gif");
    EXPECT_EQ(gif.input, MorphInput::choice({ { "320", "Small" }, { "480", "Medium" }, { "640", "Large" } }));
}

TEST(MorphCatalog, Tools)
{
    auto const& all = MorphCapabilities::everything();
    struct Case {
        char const* name;
        MorphKind kind;
        // Decides whether tool.join is offered: one image does not get it, two do. A count of two
        // does not bring it to documents, spreadsheets or folders.
        int fileCount;
        std::vector<std::string> tools;
    };
    Case const cases[] = {
        { "one image", MorphKind::image, 1,
            { "tool.resize", "tool.compress", "tool.rotate", "tool.crop", "tool.stripInfo", "tool.hideFaces", "tool.removeBackground",
                "tool.copyText", "tool.readCode" } },
        { "two images", MorphKind::image, 2,
            { "tool.resize", "tool.compress", "tool.rotate", "tool.crop", "tool.stripInfo", "tool.hideFaces", "tool.removeBackground",
                "tool.copyText", "tool.readCode", "tool.join" } },
        { "video", MorphKind::video, 2, { "tool.resize", "tool.compress", "tool.edit", "tool.mute", "tool.stripInfo", "tool.join" } },
        { "audio", MorphKind::audio, 0, { "tool.edit", "tool.louder" } },
        { "pdf", MorphKind::pdf, 3, { "tool.compress", "tool.rotate", "tool.split", "tool.stripInfo", "tool.join" } },
        { "subtitle", MorphKind::subtitle, 1, { "tool.shiftTimes" } },
        { "document", MorphKind::document, 2, {} },
        { "spreadsheet", MorphKind::spreadsheet, 2, {} },
        { "folder", MorphKind::folder, 2, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const offers = MorphCatalog::tools(c.kind, c.fileCount, all);
        EXPECT_EQ(ids(offers), c.tools);
        for (auto const& o : offers)
            EXPECT_EQ(o.availability, MorphAvailability::ready());
    }

    struct Detail {
        MorphTool tool;
        MorphKind kind;
        char const* detail;
    };
    using enum MorphTool;
    // For pairs such as resize on a PDF, which tools() does not offer, detail() answers with empty
    // text. Otherwise the wording can follow the kind: rotate turns every page of a PDF but turns
    // or mirrors a picture.
    Detail const details[] = {
        { resize, MorphKind::image, "Never larger than the original." },
        { resize, MorphKind::pdf, "" },
        { compress, MorphKind::video, "Lower quality in the same kind of file." },
        { compress, MorphKind::pdf, "Smaller pictures for reading on screen." },
        { rotate, MorphKind::pdf, "Turns every page." },
        { rotate, MorphKind::image, "Turns or mirrors the picture." },
        { trim, MorphKind::video, "" },
        { stripInfo, MorphKind::pdf, "Removes the author, title and app details." },
        { stripInfo, MorphKind::document, "" },
        { edit, MorphKind::audio, "Opens an editor to trim the sound." },
        { edit, MorphKind::video, "Opens an editor to trim, crop or resize a video or save a frame." },
        { join, MorphKind::image, "All the pictures as one PDF in name order." },
        { join, MorphKind::audio, "One sound file in name order." },
        { zip, MorphKind::folder, "All the files in one .zip." },
        { zip, MorphKind::image, "A .zip that opens anywhere." },
    };
    for (auto const& d : details) {
        SCOPED_TRACE(platform::rawValue(d.tool));
        EXPECT_EQ(MorphCatalog::detail(d.tool, d.kind), d.detail);
    }

    // Video resize choices are built from videoHeights: 720 is titled 720p, and 2160 is titled 4K
    // while its id stays 2160. With no heights the offer remains and holds an empty choice list,
    // which is not the same as no input.
    MorphCapabilities someHeights = all;
    someHeights.videoHeights = { 720, 2160 };
    EXPECT_EQ(offer(MorphCatalog::tools(MorphKind::video, 1, someHeights), "tool.resize").input,
        MorphInput::choice({ { "720", "720p" }, { "2160", "4K" } }));
    someHeights.videoHeights = {};
    EXPECT_EQ(offer(MorphCatalog::tools(MorphKind::video, 1, someHeights), "tool.resize").input, MorphInput::choice({}));
    EXPECT_EQ(MorphCatalog::input(compress, MorphKind::pdf, all), MorphInput::none());
    EXPECT_EQ(MorphCatalog::input(shiftTimes, MorphKind::subtitle, all), MorphInput::seconds("Seconds (minus for earlier)"));
    // A PDF gets no crop tool in the table above, yet input() still returns five choices, so it
    // does not check whether the tool is offered.
    EXPECT_EQ(MorphCatalog::input(crop, MorphKind::pdf, all).choices.size(), 5u);

    // No kind is passed here, so the zip offer carries MorphKind::other. The count changes the zip
    // text, while the archive offer is equal for one file and two.
    auto const one = MorphCatalog::anyFileTools(1);
    auto const two = MorphCatalog::anyFileTools(2);
    EXPECT_EQ(ids(one), (std::vector<std::string> { "tool.zip", "tool.appleArchive" }));
    EXPECT_EQ(one[0].detail, "A .zip that opens anywhere.");
    EXPECT_EQ(two[0].detail, "All the files in one .zip.");
    EXPECT_EQ(one[1], two[1]);
    EXPECT_EQ(two[1].detail, "A smaller .aar archive for Macs.");
    EXPECT_EQ(two[0].kind, MorphKind::other);
    EXPECT_EQ(two[0].id(), "other.tool.zip");

    auto const compressing = offer(MorphCatalog::tools(MorphKind::image, 1, all), "tool.compress");
    // doing() swaps the action but keeps the kind and the detail, so the text still describes
    // compressing. The input comes back as none and the id is rebuilt from the new action.
    auto const zipping = compressing.doing(MorphAction::of(zip));
    EXPECT_EQ(zipping.input, MorphInput::none());
    EXPECT_EQ(zipping.detail, compressing.detail);
    EXPECT_EQ(zipping.kind, MorphKind::image);
    EXPECT_EQ(zipping.id(), "image.tool.zip");
}
