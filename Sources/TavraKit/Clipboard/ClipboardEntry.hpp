#pragma once

#include "TavraKit/Clipboard/ClipboardKind.hpp"

#include "Platform/Date.hpp"
#include "Platform/JsonFwd.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tavras {

// One remembered copy. The id is a UUID text; the store names the entry's
// item file after it.
struct ClipboardEntry {
    static constexpr std::size_t textLimit = 4000;

    std::string id;
    ClipboardKind kind = ClipboardKind::text;
    std::string text;
    std::string fingerprint;
    platform::Date copiedAt;
    bool isPinned = false;
    std::optional<std::string> sourceApp;
    std::int64_t byteSize = 0;
    // Picture bytes; Base64 in the stored form.
    std::optional<std::string> thumbnail;
    std::optional<std::string> colorHex;

    // Keeps the first 4000 characters of the text; reading keeps what was stored.
    static ClipboardEntry make(std::string id, ClipboardKind kind, std::string_view text, std::string fingerprint, platform::Date copiedAt, bool isPinned,
        std::optional<std::string> sourceApp, std::int64_t byteSize, std::optional<std::string> thumbnail, std::optional<std::string> colorHex);

    // The first line that is not blank, spaces and tabs trimmed; else the kind's title.
    std::string title() const;

    static ClipboardEntry decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(ClipboardEntry const&) const = default;
};

}
