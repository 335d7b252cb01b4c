#pragma once

#include "TavraKit/Clipboard/ClipboardEntry.hpp"

#include "Platform/Date.hpp"
#include "Platform/JsonFwd.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

// The remembered copies, newest first, and every rule that changes them.
// Operations that remove entries return their ids, for the store to remove
// their item files.
struct ClipboardHistory {
    static constexpr std::int64_t maxTotalBytes = 1'000'000'000;

    std::vector<ClipboardEntry> entries;

    // Sorted by copiedAt, newest first; equal times keep their order.
    static ClipboardHistory sorted(std::vector<ClipboardEntry> entries);

    std::optional<ClipboardEntry> entry(std::string_view id) const;
    std::optional<ClipboardEntry> entryWithFingerprint(std::string_view fingerprint) const;

    // Replaces copies of the same content (inheriting a pin) and entries of
    // the same id, puts the entry on top and applies the length limit.
    std::vector<std::string> insert(ClipboardEntry entry, int limit);
    // Keeps the first `limit` unpinned entries; pinned ones always stay.
    std::vector<std::string> trim(int limit);
    // The oldest unpinned entries go until the byte sizes fit the budget.
    std::vector<std::string> trimToBytes(std::int64_t budget);
    // Unpinned entries copied before now − period; nothing without a period.
    std::vector<std::string> forget(std::optional<double> olderThan, platform::Date now);
    std::vector<std::string> clear(bool keepingPinned);
    // To the top, its time moved to `date` unless that is earlier.
    void bump(std::string_view id, platform::Date date);
    void setPinned(bool pinned, std::string_view id);
    bool remove(std::string_view id);
    // Every word must match the text, or the app and kind; best first,
    // pinned before unpinned at equal scores.
    std::vector<ClipboardEntry> search(std::string_view query) const;

    static ClipboardHistory decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(ClipboardHistory const&) const = default;
};

}
