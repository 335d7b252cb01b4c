/*
 * Builds the offers for a selection from fixed tables and a few checks against what the Mac can
 * do. conversions walks the target formats of a kind, leaves out those the selection already has,
 * and gives each of the others an input, a detail sentence and an availability. tools does the
 * same with the tool table, and anyFileTools returns the two archive tools on their own. A
 * conversion that cannot run stays in the result with a reason instead of disappearing. The order
 * within a table row is the order of the offers.
 */
#include "TavraKit/Morph/MorphCatalog.hpp"

#include <algorithm>
#include <map>

namespace tavras {

namespace {

using enum MorphFormat;

// The reference points into a static table, so callers may keep it but must not expect to change
// it. Kinds without a row, such as folder and other, get the shared empty list and so no
// conversions.
std::vector<MorphFormat> const& targets(MorphKind kind)
{
    static std::map<MorphKind, std::vector<MorphFormat>> const table {
        { MorphKind::image, { png, jpeg, heic, avif, webp, tiff, gif, bmp, pdf } },
        { MorphKind::video, { mp4, hevc, mov, m4v, gif, m4a } },
        { MorphKind::audio, { m4a, alac, wav, aiff, caf, flac, mp3 } },
        { MorphKind::pdf, { png, jpeg, txt } },
        { MorphKind::document, { pdf, docx, odt, rtf, html, txt } },
        { MorphKind::subtitle, { srt, vtt, txt } },
        { MorphKind::spreadsheet, { xlsx, csv } },
    };
    static std::vector<MorphFormat> const none;
    auto const found = table.find(kind);
    return found == table.end() ? none : found->second;
}

// Gives each format one home kind, which can differ from the kinds that list it as a target: gif
// is also a target of video and pdf a target of document, yet they belong to image and pdf.
// isAlready depends on this difference.
MorphKind belongsTo(MorphFormat format)
{
    switch (format) {
    case png: case jpeg: case heic: case tiff: case gif: case bmp: case avif: case webp:
        return MorphKind::image;
    case pdf:
        return MorphKind::pdf;
    case mp4: case mov: case m4v: case hevc:
        return MorphKind::video;
    case m4a: case alac: case wav: case aiff: case caf: case flac: case mp3:
        return MorphKind::audio;
    case docx: case odt: case rtf: case html: case txt:
        return MorphKind::document;
    case srt: case vtt:
        return MorphKind::subtitle;
    case xlsx: case csv:
        return MorphKind::spreadsheet;
    }
    return MorphKind::other;
}

// Document, spreadsheet, folder and other have no row and get no tools from here. Zip and
// appleArchive are left out because anyFileTools offers them whatever the kind.
std::vector<MorphTool> const& toolList(MorphKind kind)
{
    using enum MorphTool;
    static std::map<MorphKind, std::vector<MorphTool>> const table {
        { MorphKind::image, { resize, compress, rotate, crop, stripInfo, hideFaces, removeBackground, copyText, readCode, join } },
        { MorphKind::video, { resize, compress, edit, mute, stripInfo, join } },
        { MorphKind::audio, { edit, louder, join } },
        { MorphKind::pdf, { compress, rotate, split, stripInfo, join } },
        { MorphKind::subtitle, { shiftTimes } },
    };
    static std::vector<MorphTool> const none;
    auto const found = table.find(kind);
    return found == table.end() ? none : found->second;
}

// A std::string rather than a literal, because the messages below join it with + and two plain
// literals cannot be added.
std::string const apostrophe = "\u2019";

// Decides whether a conversion can run and, if not, which sentence explains it. Kinds that reach
// the default, such as document or subtitle, are ready without looking at the capabilities.
MorphAvailability availability(MorphKind kind, MorphFormat format, MorphCapabilities const& capabilities)
{
    std::string const formatTitle(title(format));
    switch (kind) {
    case MorphKind::audio:
        // Tested before the capabilities, so MP3 keeps its own explanation even if audioFormats
        // were to contain it.
        if (format == mp3)
            return MorphAvailability::unavailable("macOS can" + apostrophe + "t make MP3 files. M4A plays almost everywhere MP3 does.");
        if (capabilities.audioFormats.contains(format))
            return MorphAvailability::ready();
        return MorphAvailability::unavailable("This Mac can" + apostrophe + "t make " + formatTitle + " files.");
    case MorphKind::video:
        // HEVC is the one video target that is tested; a GIF or M4A made from a video is ready
        // without consulting imageFormats or audioFormats.
        if (format == hevc && !capabilities.canMakeHEVC)
            return MorphAvailability::unavailable("This Mac can" + apostrophe + "t make HEVC video.");
        return MorphAvailability::ready();
    case MorphKind::image:
        if (capabilities.imageFormats.contains(format))
            return MorphAvailability::ready();
        // Reached only when imageFormats lacks the format, so WebP is offered normally on a Mac
        // that reports it can write it.
        if (format == webp)
            return MorphAvailability::unavailable("macOS can open WebP pictures but can" + apostrophe + "t save them.");
        return MorphAvailability::unavailable("This version of macOS can" + apostrophe + "t save " + formatTitle + " pictures.");
    default:
        return MorphAvailability::ready();
    }
}

}

std::set<std::string> const& MorphCatalog::sameFormat(MorphFormat format)
{
    // Filled once, on the first call. Each format starts with its raw value as the only extension,
    // and the lines after the loop replace that set where files use other spellings.
    static std::map<MorphFormat, std::set<std::string>> const table = [] {
        std::map<MorphFormat, std::set<std::string>> made;
        for (auto const f : platform::allCases<MorphFormat>())
            made[f] = { std::string(platform::rawValue(f)) };
        made[jpeg] = { "jpg", "jpeg", "jpe" };
        made[heic] = { "heic", "heif" };
        made[tiff] = { "tif", "tiff" };
        made[aiff] = { "aif", "aiff" };
        made[html] = { "html", "htm" };
        made[txt] = { "txt", "text" };
        // A selection of only "tsv" files therefore counts as CSV already and is not offered a
        // conversion to it.
        made[csv] = { "csv", "tsv" };
        // HEVC and Apple Lossless are not extensions of their own, so the raw value is replaced by
        // the extension that fileExtension gives them.
        made[hevc] = { "mp4" };
        made[alac] = { "m4a" };
        return made;
    }();
    // at throws for a missing key. The loop above adds every format allCases yields, so a new enum
    // value needs its entry in storedTexts as well.
    return table.at(format);
}

// Tells whether converting would change nothing because every source already has the format. One
// different file is enough to keep the offer: for jpeg, "jpg" and "jpeg" together give true, "jpg"
// and "png" give false.
bool MorphCatalog::isAlready(MorphFormat format, MorphKind kind, std::set<std::string> const& sourceExtensions)
{
    // For mp4, hevc, m4a and alac the extension does not reveal which of the pair a file holds, so
    // they stay on offer. The home kind must match too, which keeps pdf on offer for documents.
    // The test for an empty set is needed because all_of is true for no elements.
    if (sharesExtension(format) || belongsTo(format) != kind || sourceExtensions.empty())
        return false;
    auto const& same = sameFormat(format);
    return std::ranges::all_of(sourceExtensions, [&](std::string const& extension) { return same.contains(extension); });
}

// Only pairs that need a special sentence are listed. The others break out of the switch to the
// general one at the end, so a video to mov reads "A copy as MOV."
std::string MorphCatalog::detail(MorphKind converting, MorphFormat to)
{
    std::string const formatTitle(title(to));
    switch (converting) {
    case MorphKind::image:
        if (to == pdf)
            return "Each picture as a one-page PDF.";
        break;
    case MorphKind::video:
        if (to == gif)
            return "An animated GIF of the first 30 seconds.";
        if (to == mp4)
            return "H.264 video that plays everywhere.";
        if (to == hevc)
            return "Half the size of MP4 for Apple devices.";
        if (to == m4a)
            return "Only the sound as M4A.";
        break;
    case MorphKind::audio:
        if (to == alac)
            return "Lossless M4A.";
        if (to == m4a)
            return "Small AAC that plays everywhere.";
        break;
    case MorphKind::pdf:
        if (to == png || to == jpeg)
            return "Each page as a " + formatTitle + " picture in a folder.";
        if (to == txt)
            return "The text of every page.";
        break;
    case MorphKind::subtitle:
        if (to == txt)
            return "Only the words without times.";
        break;
    case MorphKind::spreadsheet:
        if (to == csv)
            return "The first sheet as comma-separated text.";
        if (to == xlsx)
            return "An Excel workbook with one sheet.";
        break;
    default:
        break;
    }
    return "A copy as " + formatTitle + ".";
}

// An empty string means there is nothing to say for that tool and kind. Some tools, such as rotate
// and edit, name one kind and use the other sentence for all the rest.
std::string MorphCatalog::detail(MorphTool tool, MorphKind kind)
{
    using enum MorphTool;
    switch (tool) {
    case resize:
        return kind == MorphKind::image || kind == MorphKind::video ? "Never larger than the original." : "";
    case compress:
        if (kind == MorphKind::image)
            return "A smaller copy of the same kind of file.";
        if (kind == MorphKind::video)
            return "Lower quality in the same kind of file.";
        if (kind == MorphKind::pdf)
            return "Smaller pictures for reading on screen.";
        return "";
    case rotate:
        return kind == MorphKind::pdf ? "Turns every page." : "Turns or mirrors the picture.";
    case crop:
        return "Keeps the middle in the shape you pick.";
    case trim:
    case snapshot:
        return "";
    case mute:
        return "The same video without sound.";
    case louder:
        return "Raises the volume as far as it goes without distortion.";
    case shiftTimes:
        return "Moves every line earlier or later.";
    case copyText:
        return "Finds the text in the picture and saves it.";
    case readCode:
        return "Saves what the QR code says.";
    case removeBackground:
        return "Keeps the subject as a PNG.";
    case hideFaces:
        return "Pixelates every face it finds.";
    case stripInfo:
        if (kind == MorphKind::image)
            return "Removes the location, camera and date details.";
        if (kind == MorphKind::video)
            return "Removes the location and other details.";
        if (kind == MorphKind::pdf)
            return "Removes the author, title and app details.";
        return "";
    case edit:
        return kind == MorphKind::audio ? "Opens an editor to trim the sound." : "Opens an editor to trim, crop or resize a video or save a frame.";
    case join:
        if (kind == MorphKind::image)
            return "All the pictures as one PDF in name order.";
        if (kind == MorphKind::video)
            return "One video in name order.";
        if (kind == MorphKind::audio)
            return "One sound file in name order.";
        if (kind == MorphKind::pdf)
            return "One PDF in name order.";
        return "";
    case split:
        return "Each page as its own PDF in a folder.";
    case zip:
        return kind == MorphKind::folder ? "All the files in one .zip." : "A .zip that opens anywhere.";
    case appleArchive:
        return "A smaller .aar archive for Macs.";
    }
    return "";
}

// Chooses the question asked before a tool runs. The ids are what later code receives, so changing
// one is more than a change of wording, while the titles are only shown.
MorphInput MorphCatalog::input(MorphTool tool, MorphKind kind, MorphCapabilities const& capabilities)
{
    using enum MorphTool;
    switch (tool) {
    case resize:
        if (kind == MorphKind::image) {
            return MorphInput::choice({ { "half", "Half" }, { "quarter", "Quarter" }, { "3840", "3840 px" }, { "1920", "1920 px" },
                { "1280", "1280 px" }, { "640", "640 px" } });
        }
        if (kind == MorphKind::video) {
            std::vector<MorphChoice> heights;
            // Runs from the smallest height to the largest, which fixes the order of the choices.
            // With videoHeights of 720 and 1080 the result is "720p" and "1080p"; with none of the
            // four it is still a choice, but with an empty list.
            for (auto const& [height, choice] : std::initializer_list<std::pair<int, MorphChoice>> {
                     { 540, { "540", "540p" } }, { 720, { "720", "720p" } }, { 1080, { "1080", "1080p" } }, { 2160, { "2160", "4K" } } }) {
                if (capabilities.videoHeights.contains(height))
                    heights.push_back(choice);
            }
            return MorphInput::choice(std::move(heights));
        }
        return MorphInput::none();
    case compress:
        if (kind == MorphKind::image)
            return MorphInput::choice({ { "light", "A little" }, { "medium", "Medium" }, { "strong", "A lot" } });
        if (kind == MorphKind::video)
            return MorphInput::choice({ { "medium", "Smaller" }, { "strong", "Smallest" } });
        return MorphInput::none();
    case rotate:
        return MorphInput::choice({ { "right", "Right" }, { "left", "Left" }, { "half", "Upside down" }, { "mirror", "Mirror" } });
    case crop:
        // The ids are in the form MorphEdit::ratio reads: "16:9" gives about 1.78.
        return MorphInput::choice({ { "1:1", "Square" }, { "16:9", "16:9" }, { "3:2", "3:2" }, { "4:3", "4:3" }, { "4:5", "4:5" } });
    case shiftTimes:
        return MorphInput::seconds("Seconds (minus for earlier)");
    default:
        return MorphInput::none();
    }
}

std::vector<MorphOffer> MorphCatalog::conversions(MorphKind kind, std::set<std::string> const& sourceExtensions, MorphCapabilities const& capabilities)
{
    std::vector<MorphOffer> offers;
    for (auto const format : targets(kind)) {
        // Skipped entirely, unlike a format the Mac cannot write, which is still added below with
        // its reason.
        if (isAlready(format, kind, sourceExtensions))
            continue;
        auto input = MorphInput::none();
        // The only conversion that asks a question; the others run without input.
        if (kind == MorphKind::video && format == gif)
            input = MorphInput::choice({ { "320", "Small" }, { "480", "Medium" }, { "640", "Large" } });
        offers.push_back({ MorphAction::convert(format), kind, std::move(input), detail(kind, format), availability(kind, format, capabilities) });
    }
    return offers;
}

std::vector<MorphOffer> MorphCatalog::tools(MorphKind kind, int fileCount, MorphCapabilities const& capabilities)
{
    std::vector<MorphOffer> offers;
    for (auto const tool : toolList(kind)) {
        // A tool that combines files makes no sense for a single one, so it appears from two files
        // upwards. The other tools ignore the count.
        if (combinesFiles(tool) && fileCount <= 1)
            continue;
        offers.push_back({ MorphAction::of(tool), kind, input(tool, kind, capabilities), detail(tool, kind), MorphAvailability::ready() });
    }
    return offers;
}

std::vector<MorphOffer> MorphCatalog::anyFileTools(int fileCount)
{
    // The kind is used only to pick the sentence: two or more files read "All the files in one
    // .zip.", fewer read "A .zip that opens anywhere." The offers themselves carry other in both
    // cases.
    auto const detailKind = fileCount >= 2 ? MorphKind::folder : MorphKind::other;
    std::vector<MorphOffer> offers;
    for (auto const tool : { MorphTool::zip, MorphTool::appleArchive })
        offers.push_back({ MorphAction::of(tool), MorphKind::other, MorphInput::none(), detail(tool, detailKind), MorphAvailability::ready() });
    return offers;
}

}
