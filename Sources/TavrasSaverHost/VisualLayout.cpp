#include "VisualLayout.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// The shift of a pixel's byte at `index` in memory within the word read from it.
constexpr int shiftOfByte(int index)
{
    return std::endian::native == std::endian::little ? 8 * index : 8 * (3 - index);
}

// The byte of a 32-bit pixel in memory that `mask` names, if it is one whole byte.
std::optional<int> byteOf(unsigned long mask, bool mostSignificantByteFirst)
{
    for (int k = 0; k < 4; ++k)
        if (mask == (0xfful << (8 * k)))
            return mostSignificantByteFirst ? 3 - k : k;
    return std::nullopt;
}

template<class Word>
Word turnedLeft(Word word, int bits)
{
    return (word << bits) | (word >> ((32 - bits) & 31));
}

}

std::optional<VisualLayout> VisualLayout::of(int bitsPerPixel, unsigned long redMask, unsigned long greenMask, unsigned long blueMask,
    bool mostSignificantByteFirst)
{
    if (bitsPerPixel != 32)
        return std::nullopt;
    auto const red = byteOf(redMask, mostSignificantByteFirst), green = byteOf(greenMask, mostSignificantByteFirst),
               blue = byteOf(blueMask, mostSignificantByteFirst);
    if (!red || !green || !blue || *red == *green || *red == *blue || *green == *blue)
        return std::nullopt;
    // Alpha fills the byte left over: padding to the display, and opaque
    // where the visual has an alpha channel.
    int const alpha = 6 - *red - *green - *blue;
    std::array<int, 4> const places { *red, *green, *blue, alpha };
    VisualLayout layout;
    for (int from = 0; from < 4; ++from) {
        int const bits = (shiftOfByte(places[static_cast<std::size_t>(from)]) - shiftOfByte(from) + 32) % 32;
        std::uint32_t const mask = 0xffu << shiftOfByte(places[static_cast<std::size_t>(from)]);
        auto* same = std::find_if(layout.m_turns.begin(), layout.m_turns.begin() + layout.m_turnCount, [&](Turn const& t) { return t.bits == bits; });
        if (same == layout.m_turns.begin() + layout.m_turnCount)
            layout.m_turns[static_cast<std::size_t>(layout.m_turnCount++)] = { bits, 0 };
        same->mask |= mask;
    }
    return layout;
}

void VisualLayout::layOut(std::uint8_t const* rgba, int frameWidth, std::uint8_t* out, int outStride, int x, int y, int width, int height) const
{
    auto const rowBytes = static_cast<std::size_t>(width) * 4;
    auto eachRow = [&](auto layRow) {
        for (int row = y; row < y + height; ++row)
            layRow(rgba + ((static_cast<std::size_t>(row) * static_cast<std::size_t>(frameWidth) + static_cast<std::size_t>(x)) * 4),
                out + (static_cast<std::size_t>(row) * static_cast<std::size_t>(outStride)) + (static_cast<std::size_t>(x) * 4));
    };
    if (m_turnCount == 1 && m_turns[0].bits == 0) {
        eachRow([&](std::uint8_t const* from, std::uint8_t* to) { std::memcpy(to, from, rowBytes); });
        return;
    }
    // The number of turns fixed at compile time, so that a row's loop holds
    // only the turns themselves.
    auto turning = [&]<std::size_t... k>(std::index_sequence<k...>) {
        auto const turns = m_turns;
        auto turn = [&](auto word) { return ((turnedLeft(word, turns[k].bits) & turns[k].mask) | ...); };
        eachRow([&](std::uint8_t const* from, std::uint8_t* to) {
            std::size_t at = 0;
            for (; at + 16 <= rowBytes; at += 16) {
                Pixels4 four;
                std::memcpy(&four, from + at, 16);
                four = turn(four);
                std::memcpy(to + at, &four, 16);
            }
            for (; at < rowBytes; at += 4) {
                std::uint32_t one;
                std::memcpy(&one, from + at, 4);
                one = turn(one);
                std::memcpy(to + at, &one, 4);
            }
        });
    };
    switch (m_turnCount) {
    case 1:
        return turning(std::make_index_sequence<1> {});
    case 2:
        return turning(std::make_index_sequence<2> {});
    case 3:
        return turning(std::make_index_sequence<3> {});
    default:
        return turning(std::make_index_sequence<4> {});
    }
}
