#pragma once

#include "TavraKit/Tools/HotKeyCombo.hpp"

#include "Platform/EnumTable.hpp"
#include "Platform/JsonFwd.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavras {

// When remembered copies are forgotten.
enum class ClipboardForgetting { never, hour, day, week, month };

constexpr platform::EnumTable<ClipboardForgetting, 5> storedTexts(ClipboardForgetting)
{
    using enum ClipboardForgetting;
    return { "ClipboardForgetting", { { { never, "never" }, { hour, "hour" }, { day, "day" }, { week, "week" }, { month, "month" } } } };
}

std::string_view title(ClipboardForgetting);
// Seconds; none for never. A month is 30 days.
std::optional<double> age(ClipboardForgetting);

// The person's clipboard history settings.
struct ClipboardSettings {
    static constexpr std::array<int, 6> lengthChoices { 25, 50, 100, 200, 500, 1000 };
    static constexpr std::array<int, 5> sizeChoices { 1, 5, 10, 25, 50 };

    bool isEnabled = false;
    HotKeyCombo hotKey = HotKeyCombo::clipboardDefault;
    int historyLength = 200;
    ClipboardForgetting forgetAfter = ClipboardForgetting::never;
    int maxItemMegabytes = 10;
    bool clearOnQuit = false;

    // Decimal megabytes.
    std::int64_t maxItemBytes() const { return static_cast<std::int64_t>(maxItemMegabytes) * 1'000'000; }

    // Key by key; the length is held to 10…1000 and the item size to 1…50
    // when read, never when written.
    static ClipboardSettings decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(ClipboardSettings const&) const = default;
};

}
