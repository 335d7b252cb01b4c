/*
 * Builds, titles and stores one clipboard entry. New entries go through a factory that shortens
 * and repairs their text, while decoding fills the fields directly from what was stored. The title
 * is worked out from the text at each call and is not stored.
 */
#include "TavraKit/Clipboard/ClipboardEntry.hpp"

#include "Platform/Base64.hpp"
#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

ClipboardEntry ClipboardEntry::make(std::string id, ClipboardKind kind, std::string_view text, std::string fingerprint, platform::Date copiedAt, bool isPinned,
    std::optional<std::string> sourceApp, std::int64_t byteSize, std::optional<std::string> thumbnail, std::optional<std::string> colorHex)
{
    // Other programs may put any bytes on the clipboard; the entry keeps
    // text, as it is shown and stored, with U+FFFD for what is not UTF-8.
    if (sourceApp)
        sourceApp = platform::repairedUTF8(*sourceApp);
    // The text is cut before it is repaired, so only the part that is kept gets scanned for bad
    // bytes. The id, fingerprint, thumbnail and colour are passed on unchanged.
    return { std::move(id), kind, platform::repairedUTF8(platform::prefixCharacters(text, textLimit)), std::move(fingerprint), copiedAt, isPinned,
        std::move(sourceApp), byteSize, std::move(thumbnail), std::move(colorHex) };
}

std::string ClipboardEntry::title() const
{
    // Lines break at LF, VT, FF, CR (CR LF once), U+0085, U+2028 and U+2029.
    std::u32string line;
    // A line counts once it holds at least one character that is not white space.
    auto qualifies = [&] {
        return std::ranges::any_of(line, [](char32_t c) { return !platform::hasWhiteSpaceProperty(c); });
    };
    for (char32_t c : platform::scalars(text)) {
        // The CR LF pair needs no special case: the empty line between the two fails the test and
        // is dropped. For a blank line, then "  Hello ", then "World", the loop stops at the
        // second line break and the title is "Hello".
        if (platform::isNewline(c)) {
            if (qualifies())
                break;
            line.clear();
            continue;
        }
        line += c;
    }
    // Reached with the line that stopped the loop, or with the last line when no line break
    // follows it. Empty or blank text ends up here too.
    if (!qualifies())
        return std::string(tavras::title(kind));
    return platform::trimmedWhitespace(platform::fromScalars(line));
}

ClipboardEntry ClipboardEntry::decode(platform::Decoder const& d)
{
    ClipboardEntry e;
    e.id = d.required<std::string>("id");
    e.kind = d.required<ClipboardKind>("kind");
    e.text = d.required<std::string>("text");
    e.fingerprint = d.required<std::string>("fingerprint");
    e.copiedAt = d.required<platform::Date>("copiedAt");
    e.isPinned = d.required<bool>("isPinned");
    e.sourceApp = d.optional<std::string>("sourceApp");
    e.byteSize = d.required<std::int64_t>("byteSize");
    if (auto thumbnail = d.optional<std::string>("thumbnail")) {
        e.thumbnail = platform::base64Decoded(*thumbnail);
        // Bad Base64 is reported against the thumbnail key, so it is not mistaken for an entry
        // without a picture.
        if (!e.thumbnail)
            d.at("thumbnail").corrupted("Encountered Data is not valid Base64.");
    }
    e.colorHex = d.optional<std::string>("colorHex");
    return e;
}

void ClipboardEntry::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("kind", kind);
    e.set("text", text);
    e.set("fingerprint", fingerprint);
    e.set("copiedAt", copiedAt);
    e.set("isPinned", isPinned);
    e.setIfPresent("sourceApp", sourceApp);
    e.set("byteSize", byteSize);
    // Without a thumbnail the key is left out, which decode reads back as no thumbnail.
    if (thumbnail)
        e.set("thumbnail", platform::base64Encoded(*thumbnail));
    e.setIfPresent("colorHex", colorHex);
}

}
