/*
 * Sorts a copy into one kind from its pasteboard types and plain text, and gives each kind its
 * title and symbol name. classify tests in a fixed order and the first match wins: colour, files,
 * image, link, rich text, then plain text. It trims the text first, since isWebLink refuses white
 * space anywhere in it.
 */
#include "TavraKit/Clipboard/ClipboardKind.hpp"

#include "TavraKit/Clipboard/ClipboardFormats.hpp"

#include "Platform/Text.hpp"
#include "Platform/URL.hpp"

#include <algorithm>

namespace tavras {

namespace {

constexpr std::size_t maxLinkLength = 2047;

bool isBlankScalar(char32_t c)
{
    return platform::isWhitespace(c) || platform::isNewline(c);
}

}

std::string_view title(ClipboardKind kind)
{
    switch (kind) {
    case ClipboardKind::text: return "Text";
    case ClipboardKind::richText: return "Formatted text";
    case ClipboardKind::link: return "Link";
    case ClipboardKind::image: return "Image";
    case ClipboardKind::files: return "Files";
    case ClipboardKind::color: return "Colour";
    }
    return {};
}

std::string_view symbol(ClipboardKind kind)
{
    switch (kind) {
    case ClipboardKind::text: return "text.alignleft";
    case ClipboardKind::richText: return "textformat";
    case ClipboardKind::link: return "link";
    case ClipboardKind::image: return "photo";
    case ClipboardKind::files: return "doc.on.doc";
    case ClipboardKind::color: return "paintpalette";
    }
    return {};
}

bool ClipboardKinds::isWebLink(std::string_view text)
{
    // Bytes are never fewer than characters, so the characters are counted only past 2047 bytes:
    // 3000 bytes that make 1500 characters still pass.
    if (text.empty() || (text.size() > maxLinkLength && platform::characterCount(text) > maxLinkLength))
        return false;
    if (std::ranges::any_of(platform::scalars(text), isBlankScalar))
        return false;
    auto const url = platform::URL::parse(text);
    if (!url)
        return false;
    auto const scheme = url->scheme();
    if (!scheme)
        return false;
    auto const lower = platform::lowercased(*scheme);
    if (lower == "http" || lower == "https" || lower == "ftp")
        return url->host().has_value();
    // The bare prefix mailto: is 7 characters long, so at least one more must follow it.
    if (lower == "mailto")
        return platform::characterCount(text) > 7;
    return false;
}

std::optional<ClipboardKind> ClipboardKinds::classify(std::set<std::string, std::less<>> const& types, std::optional<std::string_view> plainText)
{
    if (types.contains(ClipboardFormats::color))
        return ClipboardKind::color;
    if (types.contains(ClipboardFormats::fileURL))
        return ClipboardKind::files;
    auto const trimmed = platform::trimmed(plainText.value_or(std::string_view {}));
    bool const hasPicture = std::ranges::any_of(types, [](std::string const& type) { return ClipboardFormats::isImage(type); });
    bool const link = isWebLink(trimmed);
    // A picture with no text, or with only a web link, is an image; with other words beside it,
    // such as a caption, it falls through to rich or plain text.
    if (hasPicture && (trimmed.empty() || link))
        return ClipboardKind::image;
    if (link)
        return ClipboardKind::link;
    if (trimmed.empty()) {
        // With blank text the URL type alone decides; without it the copy has no kind, even when a
        // rich text type is present.
        if (types.contains(ClipboardFormats::url))
            return ClipboardKind::link;
        return std::nullopt;
    }
    if (std::ranges::any_of(types, [](std::string const& type) { return ClipboardFormats::isRichText(type); }))
        return ClipboardKind::richText;
    return ClipboardKind::text;
}

}
