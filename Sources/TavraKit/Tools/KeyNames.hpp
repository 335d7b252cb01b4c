#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavras {

// The names shown for the Mac's virtual key codes, and back.
namespace KeyNames {

inline constexpr std::uint16_t escape = 53;
// `delete` is taken by the language.
inline constexpr std::uint16_t deleteKey = 51;
inline constexpr std::uint16_t forwardDelete = 117;
inline constexpr std::uint16_t returnKey = 36;
inline constexpr std::uint16_t space = 49;
inline constexpr std::uint16_t tab = 48;
inline constexpr std::uint16_t left = 123;
inline constexpr std::uint16_t right = 124;
inline constexpr std::uint16_t down = 125;
inline constexpr std::uint16_t up = 126;

// Letters, digits and punctuation first, then special keys, then F1-F20.
std::optional<std::string_view> name(std::uint16_t code);
// From the letters, digits and punctuation only; lower-case letters find their key.
std::optional<std::uint16_t> code(std::string_view character);
bool isFunctionKey(std::uint16_t code);

}

}
