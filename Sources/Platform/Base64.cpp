/*
 * Turns bytes into base64 text and back, three bytes to four characters, by way of a 24-bit value.
 * The encoder indexes the alphabet with six bits at a time, and the decoder reverses that through
 * a table built from the same alphabet at compile time, so the two cannot disagree. The decoder
 * gives up at the first group it cannot accept and returns no partial result.
 */
#include "Platform/Base64.hpp"

#include <array>
#include <cstdint>

namespace tavras::platform {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Bytes outside the alphabet map to -1. '=' is one of them, so padding in a wrong place is refused
// like a bad character.
constexpr std::array<std::int8_t, 256> reverse = [] {
    std::array<std::int8_t, 256> table {};
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}();

}

std::string base64Encoded(std::string_view bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t const v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16
            | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        text += alphabet[(v >> 18) & 63];
        text += alphabet[(v >> 12) & 63];
        text += alphabet[(v >> 6) & 63];
        text += alphabet[v & 63];
    }
    std::size_t const rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        text += alphabet[(v >> 18) & 63];
        text += alphabet[(v >> 12) & 63];
        // One byte left over gives two characters and "==", two give three and "=": "M" becomes
        // "TQ==".
        text += rest == 2 ? alphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::string> base64Decoded(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool const last = i + 4 == text.size();
        std::size_t padding = 0;
        if (last) {
            if (text[i + 3] == '=')
                padding = text[i + 2] == '=' ? 2 : 1;
        }
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            if (k >= 4 - padding) {
                // Zero bits stand in for padding, so the decoded bytes keep their places in the 24
                // bits.
                v <<= 6;
                continue;
            }
            auto const d = reverse[static_cast<unsigned char>(text[i + k])];
            if (d < 0)
                return std::nullopt;
            v = v << 6 | static_cast<std::uint32_t>(d);
        }
        // The bits that padding leaves out must be zero, so each text has one reading.
        if ((padding == 1 && (v & 0xFF) != 0) || (padding == 2 && (v & 0xFFFF) != 0))
            return std::nullopt;
        bytes += static_cast<char>((v >> 16) & 0xFF);
        if (padding < 2)
            bytes += static_cast<char>((v >> 8) & 0xFF);
        if (padding < 1)
            bytes += static_cast<char>(v & 0xFF);
    }
    return bytes;
}

}
