/*
 * Decides which shortcuts may be used, names them for display and carries them through JSON.
 * Decoding cleans the stored values first and then applies the same test as isValid.
 */
#include "TavraKit/Tools/HotKeyCombo.hpp"

#include "TavraKit/Tools/KeyNames.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

namespace tavras {

namespace {

// The four modifiers are 1, 2, 4 and 8, which add up to 15.
constexpr std::int64_t knownModifierBits = 15;
constexpr std::size_t maxLabelLength = 8;

bool usable(std::uint16_t keyCode, HotKeyCombo::Modifiers modifiers)
{
    if (!KeyNames::name(keyCode))
        return false;
    // Shift alone is not enough: ⇧A is refused, while ⇧F5 passes as a function key.
    return !modifiers.subtracting(HotKeyCombo::Modifiers::shift).isEmpty() || KeyNames::isFunctionKey(keyCode);
}

}

std::string HotKeyCombo::Modifiers::symbols() const
{
    std::string result;
    if (contains(control))
        result += "⌃";
    if (contains(option))
        result += "⌥";
    if (contains(shift))
        result += "⇧";
    if (contains(command))
        result += "⌘";
    return result;
}

HotKeyCombo::Modifiers HotKeyCombo::Modifiers::decode(platform::Decoder const& d)
{
    return Modifiers(d.as<std::int64_t>());
}

void HotKeyCombo::Modifiers::encode(platform::Encoder& e) const
{
    e.single(rawValue);
}

bool HotKeyCombo::isValid() const
{
    return usable(keyCode, modifiers);
}

std::string HotKeyCombo::displayName() const
{
    std::string key;
    // An empty label counts as none, so the name comes from the key code.
    if (keyLabel && !keyLabel->empty())
        key = platform::uppercased(*keyLabel);
    else if (auto name = KeyNames::name(keyCode))
        key = *name;
    else
        key = "?";
    return modifiers.symbols() + key;
}

HotKeyCombo HotKeyCombo::decode(platform::Decoder const& d)
{
    HotKeyCombo combo;
    combo.keyCode = d.required<std::uint16_t>("keyCode");
    // Masking must come before isValid: an unknown bit such as 16 would otherwise pass for a
    // modifier and let a bare letter through.
    combo.modifiers = Modifiers(d.required<std::int64_t>("modifiers") & knownModifierBits);
    if (auto label = d.tolerant<std::string>("keyLabel"))
        combo.keyLabel = platform::prefixCharacters(*label, maxLabelLength);
    if (!combo.isValid())
        d.at("keyCode").corrupted("Not a usable hot key");
    return combo;
}

void HotKeyCombo::encode(platform::Encoder& e) const
{
    e.set("keyCode", keyCode);
    e.set("modifiers", modifiers);
    e.setIfPresent("keyLabel", keyLabel);
}

}
