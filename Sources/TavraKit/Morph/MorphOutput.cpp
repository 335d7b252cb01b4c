/*
 * Decides how an output is named in two steps. plan picks the tag, the extension and the date rule
 * from the action, the source's kind and what can be written, without looking for free names. name
 * then passes those parts to MorphNaming::outputName, which numbers the result until it is free.
 */
#include "TavraKit/Morph/MorphOutput.hpp"

#include "TavraKit/Morph/MorphCatalog.hpp"

#include "Platform/Text.hpp"

namespace tavras {

namespace {

// Keeps the extension if a writable image format lists it, otherwise falls back to png.
std::string sameImage(std::string const& ext, MorphCapabilities const& capabilities)
{
    for (auto const format : capabilities.imageFormats) {
        // The capability set may include pdf, which must not count as an image format here.
        if (format != MorphFormat::pdf && MorphCatalog::sameFormat(format).contains(ext))
            return ext;
    }
    return "png";
}

std::string sameVideo(std::string const& ext)
{
    // Other containers change to mov, so "mkv" gives "mov".
    return ext == "mov" || ext == "mp4" || ext == "m4v" ? ext : "mov";
}

std::string sameAudio(std::string const& ext, MorphCapabilities const& capabilities)
{
    // These are kept whatever the capabilities say; flac needs its capability, and the rest, mp3
    // included, become m4a.
    if (ext == "wav" || ext == "aif" || ext == "aiff" || ext == "caf" || ext == "m4a")
        return ext;
    if (ext == "flac" && capabilities.audioFormats.contains(MorphFormat::flac))
        return ext;
    return "m4a";
}

}

MorphOutput MorphOutput::plan(MorphAction action, MorphKind kind, std::string_view source, int fileCount,
    std::optional<std::string> const& choice, MorphCapabilities const& capabilities)
{
    if (action.kind == MorphAction::Kind::convert) {
        // One PDF turns into a set of page images, so the output has no extension: "report.pdf"
        // gives "report (pages)".
        if (kind == MorphKind::pdf && (action.format == MorphFormat::png || action.format == MorphFormat::jpeg))
            return { std::nullopt, "pages", std::nullopt, true };
        return { std::nullopt, std::nullopt, std::string(tavras::fileExtension(action.format)), true };
    }
    // Already lower-case, so "CLIP.MP4" resized becomes "CLIP (resized).mp4".
    auto const ext = MorphKinds::fileExtension(source);
    bool const video = kind == MorphKind::video;
    bool const audio = kind == MorphKind::audio;
    bool const pdf = kind == MorphKind::pdf;
    // The tag is a pointer so that null can mean no tag, as the archives need.
    auto const made = [](char const* tag, std::optional<std::string> extension, bool keepsDates) {
        return MorphOutput { std::nullopt, tag ? std::optional<std::string>(tag) : std::nullopt, std::move(extension), keepsDates };
    };
    using enum MorphTool;
    switch (action.tool) {
    case resize:
        return made("resized", video ? sameVideo(ext) : sameImage(ext, capabilities), true);
    case compress:
        return made("compressed", pdf ? "pdf" : video ? sameVideo(ext) : sameImage(ext, capabilities), true);
    case rotate:
        return made("rotated", pdf ? "pdf" : sameImage(ext, capabilities), true);
    case crop:
        return made("cropped", video ? sameVideo(ext) : sameImage(ext, capabilities), true);
    case trim:
        return made("trimmed", audio ? sameAudio(ext, capabilities) : sameVideo(ext), true);
    case snapshot:
        // An unset choice compares unequal and gives png.
        return made("still", choice == std::optional<std::string>("jpeg") ? "jpg" : "png", false);
    case mute:
        return made("no sound", sameVideo(ext), true);
    case louder:
        return made("evened out", sameAudio(ext, capabilities), true);
    case shiftTimes:
        // May be empty, in which case outputName adds no dot.
        return made("shifted", ext, true);
    case copyText:
        return made("text", "txt", false);
    case readCode:
        return made("QR code", "txt", false);
    case removeBackground:
        return made("cut out", "png", true);
    case hideFaces:
        return made("faces blurred", sameImage(ext, capabilities), true);
    case stripInfo:
        return made("clean", pdf ? "pdf" : video ? sameVideo(ext) : sameImage(ext, capabilities), true);
    case edit:
        return made("edited", audio ? sameAudio(ext, capabilities) : sameVideo(ext), true);
    case join:
        // Anything that is neither audio nor video is joined into a PDF.
        return made("joined", audio ? sameAudio(ext, capabilities) : video ? sameVideo(ext) : "pdf", false);
    case split:
        return made("pages", std::nullopt, false);
    case zip:
    case appleArchive: {
        auto output = made(nullptr, action.tool == zip ? "zip" : "aar", false);
        // Two files give "Archive.zip"; a single "notes.txt" gives "notes.zip".
        if (fileCount >= 2)
            output.baseName = "Archive";
        return output;
    }
    }
    return {};
}

std::string MorphOutput::name(std::string_view source, MorphNaming::IsTaken const& isTaken) const
{
    // A dummy extension keeps a base name with dots whole.
    std::string const from = baseName ? *baseName + ".x" : std::string(source);
    // With a base name set, outputName compares candidates with "Archive.x" rather than the
    // source. The callback therefore checks the source too: zipping "Archive.zip" with another
    // file gives "Archive 2.zip".
    return MorphNaming::outputName(from, tag, fileExtension,
        [&](std::string const& candidate) { return isTaken(candidate) || platform::equalsIgnoringCase(candidate, source); });
}

}
