/*
 * Turns the clipboard settings to and from their stored form, and gives each forgetting period its
 * title and its length in seconds. decode starts from the defaults and replaces them key by key,
 * so one key without a usable value does not cost the others theirs.
 */
#include "TavraKit/Clipboard/ClipboardSettings.hpp"

#include "Platform/Json.hpp"

#include <algorithm>

namespace tavras {

std::string_view title(ClipboardForgetting forgetting)
{
    switch (forgetting) {
    case ClipboardForgetting::never: return "Never";
    case ClipboardForgetting::hour: return "After an hour";
    case ClipboardForgetting::day: return "After a day";
    case ClipboardForgetting::week: return "After a week";
    case ClipboardForgetting::month: return "After 30 days";
    }
    return {};
}

std::optional<double> age(ClipboardForgetting forgetting)
{
    switch (forgetting) {
    // No age rather than zero: expireUnopened returns early without one, while zero would erase a
    // store as soon as its newest file lay in the past.
    case ClipboardForgetting::never: return std::nullopt;
    case ClipboardForgetting::hour: return 3600;
    case ClipboardForgetting::day: return 86400;
    case ClipboardForgetting::week: return 604800;
    case ClipboardForgetting::month: return 2592000;
    }
    return std::nullopt;
}

ClipboardSettings ClipboardSettings::decode(platform::Decoder const& d)
{
    d.requireObject();
    ClipboardSettings s;
    s.isEnabled = d.tolerant<bool>("isEnabled").value_or(s.isEnabled);
    s.hotKey = d.tolerant<HotKeyCombo>("hotKey").value_or(s.hotKey);
    // Read wide, so that a huge stored number is held to the range rather than refused.
    if (auto length = d.tolerant<std::int64_t>("historyLength"))
        s.historyLength = static_cast<int>(std::clamp<std::int64_t>(*length, 10, 1000));
    s.forgetAfter = d.tolerant<ClipboardForgetting>("forgetAfter").value_or(s.forgetAfter);
    // Clamped before the cast, so the value always fits an int: 5000000000 becomes 50, 0 becomes
    // 1, and with no value the default of 10 stays.
    if (auto size = d.tolerant<std::int64_t>("maxItemMegabytes"))
        s.maxItemMegabytes = static_cast<int>(std::clamp<std::int64_t>(*size, 1, 50));
    s.clearOnQuit = d.tolerant<bool>("clearOnQuit").value_or(s.clearOnQuit);
    return s;
}

void ClipboardSettings::encode(platform::Encoder& e) const
{
    // The key names must match those in decode, or a saved setting falls back to its default at
    // the next read.
    e.set("isEnabled", isEnabled);
    e.set("hotKey", hotKey);
    e.set("historyLength", historyLength);
    e.set("forgetAfter", forgetAfter);
    e.set("maxItemMegabytes", maxItemMegabytes);
    e.set("clearOnQuit", clearOnQuit);
}

}
