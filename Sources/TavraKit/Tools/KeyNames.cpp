/*
 * Turns key codes into display names by scanning three fixed tables, and characters back into
 * codes by scanning the first of them. The names are views of string literals, so they never
 * dangle.
 */
#include "TavraKit/Tools/KeyNames.hpp"

#include "Platform/Text.hpp"

#include <array>
#include <utility>

namespace tavras::KeyNames {

namespace {

using Entry = std::pair<std::uint16_t, std::string_view>;

// The only table searched by character, so a key added here can also be found by code.
constexpr std::array<Entry, 47> letters { {
    { 0, "A" }, { 11, "B" }, { 8, "C" }, { 2, "D" }, { 14, "E" }, { 3, "F" }, { 5, "G" }, { 4, "H" }, { 34, "I" },
    { 38, "J" }, { 40, "K" }, { 37, "L" }, { 46, "M" }, { 45, "N" }, { 31, "O" }, { 35, "P" }, { 12, "Q" }, { 15, "R" },
    { 1, "S" }, { 17, "T" }, { 32, "U" }, { 9, "V" }, { 13, "W" }, { 7, "X" }, { 16, "Y" }, { 6, "Z" },
    { 29, "0" }, { 18, "1" }, { 19, "2" }, { 20, "3" }, { 21, "4" }, { 23, "5" }, { 22, "6" }, { 26, "7" }, { 28, "8" }, { 25, "9" },
    { 27, "-" }, { 24, "=" }, { 33, "[" }, { 30, "]" }, { 41, ";" }, { 39, "'" }, { 42, "\\" }, { 43, "," }, { 47, "." }, { 44, "/" }, { 50, "`" },
} };

constexpr std::array<Entry, 15> specialKeys { {
    { returnKey, "↩" }, { tab, "⇥" }, { space, "Space" }, { deleteKey, "⌫" }, { forwardDelete, "⌦" }, { escape, "⎋" },
    { left, "←" }, { right, "→" }, { down, "↓" }, { up, "↑" },
    { 115, "↖" }, { 119, "↘" }, { 116, "⇞" }, { 121, "⇟" }, { 76, "⌤" },
} };

constexpr std::array<Entry, 20> functionKeys { {
    { 122, "F1" }, { 120, "F2" }, { 99, "F3" }, { 118, "F4" }, { 96, "F5" }, { 97, "F6" }, { 98, "F7" }, { 100, "F8" }, { 101, "F9" }, { 109, "F10" },
    { 103, "F11" }, { 111, "F12" }, { 105, "F13" }, { 107, "F14" }, { 113, "F15" }, { 106, "F16" }, { 64, "F17" }, { 79, "F18" }, { 80, "F19" }, { 90, "F20" },
} };

template<std::size_t N>
constexpr std::optional<std::string_view> lookUp(std::array<Entry, N> const& table, std::uint16_t code)
{
    for (auto const& [c, name] : table) {
        if (c == code)
            return name;
    }
    return std::nullopt;
}

}

std::optional<std::string_view> name(std::uint16_t code)
{
    // No code stands in two tables, so the order of the searches does not change the name found.
    if (auto name = lookUp(letters, code))
        return name;
    if (auto name = lookUp(specialKeys, code))
        return name;
    return lookUp(functionKeys, code);
}

// Code 0 is a real key, A, so an unknown character is told by an empty result and never by zero.
std::optional<std::uint16_t> code(std::string_view character)
{
    // The table holds capitals, so "q" becomes "Q" and gives 12. "Space" gives nothing, as the
    // special keys are not searched.
    auto const upper = platform::uppercased(character);
    for (auto const& [code, name] : letters) {
        if (name == upper)
            return code;
    }
    return std::nullopt;
}

bool isFunctionKey(std::uint16_t code)
{
    return lookUp(functionKeys, code).has_value();
}

}
