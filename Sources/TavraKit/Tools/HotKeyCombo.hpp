#pragma once

#include "Platform/JsonFwd.hpp"
#include "Platform/OptionSet.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavras {

// A keyboard shortcut: a Mac virtual key code, modifiers, and the label the
// person's keyboard shows for the key. The label is for display only and
// takes no part in equality.
struct HotKeyCombo {
    struct Modifiers : platform::OptionSet<Modifiers, std::int64_t> {
        using OptionSet::OptionSet;

        static Modifiers const control;
        static Modifiers const option;
        static Modifiers const shift;
        static Modifiers const command;

        // "⌃⌥⇧⌘", always in that order.
        std::string symbols() const;

        static Modifiers decode(platform::Decoder const&);
        void encode(platform::Encoder&) const;
    };

    std::uint16_t keyCode = 0;
    Modifiers modifiers {};
    std::optional<std::string> keyLabel {};

    static HotKeyCombo const tavrasMenuDefault;
    static HotKeyCombo const clipboardDefault;

    // Whether it may be used as a global shortcut: a named key, with control,
    // option or command unless it is a function key.
    bool isValid() const;
    std::string displayName() const;

    // Keeps the four known modifier bits, cuts a label to 8 characters, and
    // fails with "Not a usable hot key" for a combo that may not be used.
    static HotKeyCombo decode(platform::Decoder const&);
    void encode(platform::Encoder&) const;

    bool operator==(HotKeyCombo const& other) const { return keyCode == other.keyCode && modifiers == other.modifiers; }
};

inline constexpr HotKeyCombo::Modifiers HotKeyCombo::Modifiers::control { 1 };
inline constexpr HotKeyCombo::Modifiers HotKeyCombo::Modifiers::option { 2 };
inline constexpr HotKeyCombo::Modifiers HotKeyCombo::Modifiers::shift { 4 };
inline constexpr HotKeyCombo::Modifiers HotKeyCombo::Modifiers::command { 8 };

inline constexpr HotKeyCombo HotKeyCombo::tavrasMenuDefault { 1, { Modifiers::control, Modifiers::option, Modifiers::command }, std::nullopt };
inline constexpr HotKeyCombo HotKeyCombo::clipboardDefault { 9, { Modifiers::control, Modifiers::command }, std::nullopt };

}

template<>
struct std::hash<tavras::HotKeyCombo> {
    std::size_t operator()(tavras::HotKeyCombo const& combo) const noexcept
    {
        std::size_t const code = std::hash<std::uint16_t> {}(combo.keyCode);
        std::size_t const modifiers = std::hash<std::int64_t> {}(combo.modifiers.rawValue);
        return code * 31 + modifiers;
    }
};
