#pragma once

#include "Platform/EnumTable.hpp"

#include <string_view>

namespace tavras {

// The formats a file can be converted to.
enum class MorphFormat {
    png, jpeg, heic, tiff, gif, bmp, avif, webp, pdf,
    mp4, mov, m4v, hevc,
    m4a, alac, wav, aiff, caf, flac, mp3,
    docx, odt, rtf, html, txt,
    srt, vtt,
    xlsx, csv,
};

constexpr platform::EnumTable<MorphFormat, 29> storedTexts(MorphFormat)
{
    using enum MorphFormat;
    return { "MorphFormat",
        { { { png, "png" }, { jpeg, "jpeg" }, { heic, "heic" }, { tiff, "tiff" }, { gif, "gif" }, { bmp, "bmp" }, { avif, "avif" },
            { webp, "webp" }, { pdf, "pdf" }, { mp4, "mp4" }, { mov, "mov" }, { m4v, "m4v" }, { hevc, "hevc" }, { m4a, "m4a" },
            { alac, "alac" }, { wav, "wav" }, { aiff, "aiff" }, { caf, "caf" }, { flac, "flac" }, { mp3, "mp3" }, { docx, "docx" },
            { odt, "odt" }, { rtf, "rtf" }, { html, "html" }, { txt, "txt" }, { srt, "srt" }, { vtt, "vtt" }, { xlsx, "xlsx" },
            { csv, "csv" } } } };
}

std::string_view title(MorphFormat);
// The raw value, except "jpg", "mp4" for HEVC and "m4a" for Apple Lossless.
std::string_view fileExtension(MorphFormat);
// Whether another format writes the same extension (mp4 and hevc, m4a and alac).
bool sharesExtension(MorphFormat);

}
