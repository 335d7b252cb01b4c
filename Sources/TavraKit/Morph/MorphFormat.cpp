/*
 * Holds the shown name and the written extension of each format. Most extensions are the raw
 * value, so only the exceptions are spelled out.
 */
#include "TavraKit/Morph/MorphFormat.hpp"

namespace tavras {

std::string_view title(MorphFormat format)
{
    using enum MorphFormat;
    // There is no default label, so a compiler can warn when a new format has no title.
    switch (format) {
    case png: return "PNG";
    case jpeg: return "JPEG";
    case heic: return "HEIC";
    case tiff: return "TIFF";
    case gif: return "GIF";
    case bmp: return "BMP";
    case avif: return "AVIF";
    case webp: return "WebP";
    case pdf: return "PDF";
    case mp4: return "MP4";
    case mov: return "MOV";
    case m4v: return "M4V";
    case hevc: return "HEVC";
    case m4a: return "M4A";
    case alac: return "Apple Lossless";
    case wav: return "WAV";
    case aiff: return "AIFF";
    case caf: return "CAF";
    case flac: return "FLAC";
    case mp3: return "MP3";
    case docx: return "Word";
    case odt: return "OpenDocument";
    case rtf: return "RTF";
    case html: return "Web Page";
    case txt: return "Plain Text";
    case srt: return "SRT";
    case vtt: return "WebVTT";
    case xlsx: return "Excel";
    case csv: return "CSV";
    }
    return {};
}

std::string_view fileExtension(MorphFormat format)
{
    switch (format) {
    case MorphFormat::jpeg:
        return "jpg";
    case MorphFormat::hevc:
        return "mp4";
    case MorphFormat::alac:
        return "m4a";
    default:
        return platform::rawValue(format);
    }
}

// Has to agree with fileExtension: if another format is given an extension already in use, both
// belong here, or MorphCatalog::isAlready would take one for the other and withhold a useful
// conversion.
bool sharesExtension(MorphFormat format)
{
    using enum MorphFormat;
    return format == mp4 || format == hevc || format == m4a || format == alac;
}

}
