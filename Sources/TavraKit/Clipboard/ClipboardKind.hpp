#pragma once

#include "Platform/EnumTable.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tavras {

// What a remembered copy is.
enum class ClipboardKind { text, richText, link, image, files, color };

constexpr platform::EnumTable<ClipboardKind, 6> storedTexts(ClipboardKind)
{
    using enum ClipboardKind;
    return { "ClipboardKind", { { { text, "text" }, { richText, "richText" }, { link, "link" }, { image, "image" }, { files, "files" }, { color, "color" } } } };
}

std::string_view title(ClipboardKind);
std::string_view symbol(ClipboardKind);

namespace ClipboardKinds {

// From a copy's pasteboard types and plain text; nothing when the copy holds
// nothing the history records.
std::optional<ClipboardKind> classify(std::set<std::string, std::less<>> const& types, std::optional<std::string_view> plainText);
// An http, https or ftp address with a host, or a mailto address; no white space.
bool isWebLink(std::string_view text);

}

}
