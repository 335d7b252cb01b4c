/*
 * Finds the keyboard shortcut that toggles the Dock's auto-hiding and presses it with synthetic
 * key events. from turns the stored hot key entry into a key code and modifiers, post sends the
 * events in the order a hand would, and showDock sets up the preference, presses and polls until
 * auto-hide reads false. If that never happens, showDock restores the earlier preference.
 * showDockLive runs this with the real preferences, events and clock.
 */
#include "TavraKit/DockHidingShortcut.hpp"

#include "Platform/KeyboardEvents.hpp"
#include "Platform/Preferences.hpp"
#include "TavraKit/DockHiding.hpp"

#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

namespace tavras {

namespace {

constexpr std::string_view hotKeysDomain = "com.apple.symbolichotkeys";
constexpr std::string_view hotKeysKey = "AppleSymbolicHotKeys";

// Modifier flags and their keys, in pressing order.
constexpr std::array<std::pair<std::uint64_t, std::uint16_t>, 4> modifierKeys { {
    { 0x100000, 55 },
    { 0x80000, 58 },
    { 0x40000, 59 },
    { 0x20000, 56 },
} };

// A number as a whole value of T: a real with a fraction or one out of T's
// range has none, rather than an undefined conversion.
template<class T>
std::optional<T> wholeNumber(platform::PropertyList const& value)
{
    // Integers are compared as integers, so large ones lose no digits in a double. For a 16-bit T,
    // 65535 passes and 65536 gives nothing.
    if (auto const whole = value.unsignedInteger())
        return *whole <= std::numeric_limits<T>::max() ? std::optional<T>(static_cast<T>(*whole)) : std::nullopt;
    auto const number = value.number();
    // The bound is a power of two, 65536 for 16 bits, because the largest 64-bit value has no
    // exact double. 2.0 gives 2, and 2.5 gives nothing; NaN differs from itself and fails too.
    if (!number || *number < 0 || *number != std::trunc(*number) || *number >= std::ldexp(1.0, std::numeric_limits<T>::digits))
        return std::nullopt;
    return static_cast<T>(*number);
}

}

DockHidingShortcut const DockHidingShortcut::standard { 2, 0x180000 };

std::optional<DockHidingShortcut> DockHidingShortcut::from(platform::PropertyList::Dictionary const* symbolicHotKeys)
{
    if (!symbolicHotKeys)
        return standard;
    auto const found = symbolicHotKeys->find("52");
    if (found == symbolicHotKeys->end() || !found->second.dictionary())
        return standard;
    auto const& entry = found->second;
    // Tested before the parameters, so a switched-off shortcut gives nothing even if the rest is
    // malformed. A missing or non-numeric flag counts as on.
    if (auto const* enabled = entry.find("enabled"); enabled && enabled->number() && *enabled->number() == 0)
        return std::nullopt;
    auto const* value = entry.find("value");
    auto const* parameters = value ? value->find("parameters") : nullptr;
    auto const* list = parameters ? parameters->array() : nullptr;
    // All three must be numbers, but only the last two are used: key code, then modifiers. A list
    // ending in 2 and 1572864 gives the same shortcut as standard, as 1572864 is 0x180000.
    if (!list || list->size() != 3)
        return standard;
    for (auto const& element : *list) {
        if (!element.number())
            return standard;
    }
    auto const keyCode = wholeNumber<std::uint16_t>((*list)[1]);
    auto const modifiers = wholeNumber<std::uint64_t>((*list)[2]);
    if (!keyCode || !modifiers)
        return standard;
    return DockHidingShortcut { *keyCode, *modifiers };
}

std::optional<DockHidingShortcut> DockHidingShortcut::read()
{
    platform::Preferences preferences;
    preferences.synchronize(hotKeysDomain);
    auto const value = preferences.copyValue(hotKeysKey, hotKeysDomain);
    return from(value ? value->dictionary() : nullptr);
}

bool DockHidingShortcut::post(DockHidingShortcut const& shortcut)
{
    return post(shortcut, platform::KeyboardEvents::Poster::live());
}

bool DockHidingShortcut::post(DockHidingShortcut const& shortcut, platform::KeyboardEvents::Poster const& poster)
{
    if (!poster.mayPost())
        return false;
    std::vector<std::pair<std::uint64_t, std::uint16_t>> pressed;
    for (auto const& key : modifierKeys) {
        if (shortcut.modifiers & key.first)
            pressed.push_back(key);
    }
    // Each event carries the modifiers held after it. For standard, key 55 goes down with
    // 0x100000, 58 with 0x180000, then key 2 goes down and up; 58 comes up with 0x100000 and 55
    // with 0. Releasing in reverse leaves no modifier held.
    std::uint64_t flags = 0;
    for (auto const& [flag, keyCode] : pressed) {
        flags |= flag;
        poster.post({ keyCode, true, flags });
    }
    // The full stored modifiers are sent here, including bits that have no key in the table.
    poster.post({ shortcut.keyCode, true, shortcut.modifiers });
    poster.post({ shortcut.keyCode, false, shortcut.modifiers });
    for (auto it = pressed.rbegin(); it != pressed.rend(); ++it) {
        flags &= ~it->first;
        poster.post({ it->second, false, flags });
    }
    return true;
}

bool DockHidingShortcut::showDock(std::optional<DockHidingShortcut> const& shortcut, std::function<void(DockCommand const&)> const& execute, std::function<bool(DockHidingShortcut const&)> const& press, std::function<std::optional<bool>()> const& autohideNow, std::function<void(double)> const& wait, double within)
{
    if (!shortcut)
        return false;
    auto const before = autohideNow();
    // The shortcut toggles, so auto-hide is first set to true; the press then means show. It also
    // makes a later false a sign of the press, not a leftover from before.
    execute(DockCommands::defaults("write", "autohide", { "-bool", "true" }));
    if (press(*shortcut)) {
        double elapsed = 0;
        for (;;) {
            if (autohideNow() == false)
                return true;
            // The small margin absorbs rounding in the summed steps. With 2 seconds there are 20
            // waits and 21 checks, the last one at the full time.
            if (elapsed + 0.1 > within + 1e-9)
                break;
            wait(0.1);
            elapsed += 0.1;
        }
    }
    // Reached after a refused press as well as a timeout; the true written above is undone
    // according to the value read before it.
    if (auto putBack = DockHiding::autohidePutBack(before, true))
        execute(*putBack);
    return false;
}

bool DockHidingShortcut::showDockLive()
{
    return showDock(
        read(), [](DockCommand const& command) { DockHiding::runCommand(command); }, [](DockHidingShortcut const& shortcut) { return post(shortcut); },
        [] { return DockHiding::readCurrent().autohide; }, [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }, 2);
}

}
