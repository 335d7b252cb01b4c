/*
 * Chooses the colours of the wheel's slices and loads and stores its settings. A colour is sought
 * in a fixed order: the slice's own, then that of its quick action, then the palette by position.
 * decode tidies the list it reads, while encode writes the fields as they stand.
 */
#include "TavraKit/Tools/WheelSettings.hpp"

#include "TavraKit/Tools/KeyNames.hpp"

#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras {

RGBAColor WheelPalette::inTurn(std::ptrdiff_t position)
{
    auto const count = static_cast<std::ptrdiff_t>(colours.size());
    // In C++ the remainder of a negative number is not positive, so count is added before the
    // second modulo: -1 gives -1, then 7, the last colour.
    return colours[static_cast<std::size_t>(((position % count) + count) % count)];
}

HotKeyCombo WheelSettings::defaultHotKey()
{
    return { KeyNames::code("W").value_or(13), { HotKeyCombo::Modifiers::control, HotKeyCombo::Modifiers::option }, std::nullopt };
}

RGBAColor WheelSettings::automaticColour(std::ptrdiff_t position, std::vector<QuickAction> const& actions) const
{
    if (position >= 0 && static_cast<std::size_t>(position) < slices.size()) {
        auto const& target = slices[static_cast<std::size_t>(position)].target;
        if (target.kind == WheelSlice::Target::Kind::quickAction) {
            auto const action = std::ranges::find_if(actions, [&](QuickAction const& a) { return platform::sameText(a.id, target.text); });
            // An action that is not found or still has the default colour falls through to the
            // palette, so neighbouring slices of such actions still differ.
            if (action != actions.end() && action->colour != QuickAction::defaultColour)
                return action->colour;
        }
    }
    return WheelPalette::inTurn(position);
}

RGBAColor WheelSettings::colour(std::ptrdiff_t position, std::vector<QuickAction> const& actions) const
{
    // Positions before or past the list are allowed and go straight to the palette, which wraps
    // them.
    if (position >= 0 && static_cast<std::size_t>(position) < slices.size()) {
        if (auto const& own = slices[static_cast<std::size_t>(position)].colour)
            return *own;
        return automaticColour(position, actions);
    }
    return WheelPalette::inTurn(position);
}

WheelSettings WheelSettings::decode(platform::Decoder const& d)
{
    // The reads below each have a fallback, so the kind of input is checked here first.
    d.requireObject();
    WheelSettings s;
    s.enabled = d.tolerant<bool>("enabled").value_or(false);
    s.hotKey = d.tolerant<HotKeyCombo>("hotKey").value_or(defaultHotKey());
    s.slices = d.tolerant<std::vector<WheelSlice>>("slices").value_or(std::vector<WheelSlice> {});
    // Invalid slices go before the list is cut, so they take up no places: ten slices with three
    // invalid among the first eight leave seven, where cutting first would leave five.
    std::erase_if(s.slices, [](WheelSlice const& slice) { return !slice.isValid(); });
    // resize would also lengthen a shorter list with empty slices, hence the check.
    if (s.slices.size() > maxSlices)
        s.slices.resize(maxSlices);
    return s;
}

void WheelSettings::encode(platform::Encoder& e) const
{
    e.set("enabled", enabled);
    e.set("hotKey", hotKey);
    e.set("slices", slices);
}

}
