/*
 * Sorts files into kinds by name alone, without opening them. fileExtension reduces a name to a
 * lower case extension, and both of and unreadableReason look that up, one in the table of
 * supported extensions and the other in a table of explanations. The two tables share no
 * extension, so a file with an explanation is of kind other unless it is a folder. The titles and
 * symbols for showing a kind are here too.
 */
#include "TavraKit/Morph/MorphKind.hpp"

#include "Platform/Text.hpp"

namespace tavras {

std::string_view title(MorphKind kind)
{
    switch (kind) {
    case MorphKind::image:
        return "Images";
    case MorphKind::video:
        return "Videos";
    case MorphKind::audio:
        return "Audio";
    case MorphKind::pdf:
        return "PDFs";
    case MorphKind::document:
        return "Documents";
    case MorphKind::subtitle:
        return "Subtitles";
    case MorphKind::folder:
        return "Folders";
    case MorphKind::other:
        return "Other files";
    case MorphKind::spreadsheet:
        return "Spreadsheets";
    }
    return {};
}

// These are SF Symbols names, which the system looks up by exact spelling.
std::string_view symbol(MorphKind kind)
{
    switch (kind) {
    case MorphKind::image:
        return "photo";
    case MorphKind::video:
        return "film";
    case MorphKind::audio:
        return "waveform";
    case MorphKind::pdf:
        return "doc.richtext";
    case MorphKind::document:
        return "doc.text";
    case MorphKind::subtitle:
        return "captions.bubble";
    case MorphKind::folder:
        return "folder";
    case MorphKind::other:
        return "doc";
    case MorphKind::spreadsheet:
        return "tablecells";
    }
    return {};
}

// Keys are kinds and values are extensions in lower case without the dot, the form fileExtension
// returns. An extension should stand under one kind only, because of stops at the first match.
std::map<MorphKind, std::set<std::string>> const& MorphKinds::extensions()
{
    static std::map<MorphKind, std::set<std::string>> const table {
        { MorphKind::image,
            { "png", "jpg", "jpeg", "jpe", "heic", "heif", "tif", "tiff", "gif", "bmp", "webp", "avif", "jp2", "ico", "icns", "psd",
                "tga", "exr", "jxl", "dng", "cr2", "cr3", "nef", "arw", "raf", "orf", "rw2" } },
        { MorphKind::video, { "mp4", "mov", "m4v", "3gp", "qt" } },
        { MorphKind::audio, { "mp3", "m4a", "aac", "wav", "aif", "aiff", "caf", "flac", "m4b" } },
        { MorphKind::pdf, { "pdf" } },
        { MorphKind::document, { "rtf", "docx", "doc", "odt", "html", "htm", "txt", "text", "md", "markdown" } },
        { MorphKind::subtitle, { "srt", "vtt" } },
        { MorphKind::spreadsheet, { "csv", "tsv", "xlsx" } },
    };
    return table;
}

// Whole sentences for the person, keyed like the sets above by lower case extension without the
// dot.
std::map<std::string, std::string> const& MorphKinds::unreadable()
{
    static std::map<std::string, std::string> const table {
        { "mkv", "macOS can\u2019t open MKV videos without extra software." },
        { "webm", "macOS can\u2019t open WebM videos without extra software." },
        { "avi", "macOS can\u2019t open AVI videos without extra software." },
        { "wmv", "macOS can\u2019t open Windows Media videos." },
        { "wma", "macOS can\u2019t open Windows Media audio." },
        { "ogg", "macOS can\u2019t open Ogg audio without extra software." },
        { "opus", "macOS can\u2019t open Opus files in this form." },
        { "rar", "macOS can\u2019t open RAR archives without extra software." },
        { "7z", "macOS can\u2019t open 7-Zip archives without extra software." },
        { "pages", "Export from Pages to convert." },
        { "key", "Export from Keynote to convert." },
        { "numbers", "Export from Numbers to convert." },
    };
    return table;
}

// Expects a bare file name, not a path. "Photo.JPG" gives "jpg", and a name without a dot or
// ending in one gives an empty string.
std::string MorphKinds::fileExtension(std::string_view fileName)
{
    auto const lower = platform::lowercased(fileName);
    // Must come before the search for the last dot, which would leave only "gz".
    if (lower.ends_with(".tar.gz"))
        return "tgz";
    auto const dot = lower.rfind('.');
    // A dot at the very start marks a hidden file, not an extension, so ".profile" has none.
    if (dot == std::string::npos || dot == 0)
        return {};
    return lower.substr(dot + 1);
}

MorphKind MorphKinds::of(std::string_view fileName, bool isFolder)
{
    // Comes first, so that a folder named "holiday.png" is not taken for an image.
    if (isFolder)
        return MorphKind::folder;
    auto const extension = fileExtension(fileName);
    for (auto const& [kind, set] : extensions()) {
        if (set.contains(extension))
            return kind;
    }
    return MorphKind::other;
}

// Does not know about folders: it judges only the name, so a caller has to tell a folder called
// "old.avi" apart itself.
std::optional<std::string> MorphKinds::unreadableReason(std::string_view fileName)
{
    auto const& table = unreadable();
    if (auto const found = table.find(fileExtension(fileName)); found != table.end())
        return found->second;
    return std::nullopt;
}

}
