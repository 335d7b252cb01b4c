#pragma once

#include "Platform/EnumTable.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tavras {

// The converter's input kinds, sorted by file extension.
enum class MorphKind { image, video, audio, pdf, document, subtitle, folder, other, spreadsheet };

constexpr platform::EnumTable<MorphKind, 9> storedTexts(MorphKind)
{
    using enum MorphKind;
    return { "MorphKind",
        { { { image, "image" }, { video, "video" }, { audio, "audio" }, { pdf, "pdf" }, { document, "document" },
            { subtitle, "subtitle" }, { folder, "folder" }, { other, "other" }, { spreadsheet, "spreadsheet" } } } };
}

std::string_view title(MorphKind);
// A system symbol image name, drawn by the app.
std::string_view symbol(MorphKind);

namespace MorphKinds {

// The lower-case extensions of each kind that has any; no extension is in two sets.
std::map<MorphKind, std::set<std::string>> const& extensions();
// Extensions the Mac cannot read, with the reason shown for each.
std::map<std::string, std::string> const& unreadable();

// Of the lower-cased name: "tgz" for ".tar.gz", else after the last dot
// unless that dot starts the name; empty otherwise.
std::string fileExtension(std::string_view fileName);
MorphKind of(std::string_view fileName, bool isFolder);
std::optional<std::string> unreadableReason(std::string_view fileName);

}

namespace MorphName {

// The converter's name where the app shows it.
inline constexpr std::string_view display = "Converter";

}

}
