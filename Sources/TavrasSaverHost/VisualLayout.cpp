/*
 * Works out how RGBA bytes must be rearranged for a 32-bit display pixel, and rearranges
 * rectangles of frames that way. `of` derives two forms of the same mapping: a source index for
 * each output byte, and a short list of word rotations with masks. `layOut` picks the cheapest way
 * that applies: a plain copy, the AVX2 shuffle using the indices, or the rotations. The ways must
 * give identical bytes, so a change to one form needs the same change in the other.
 */
#include "VisualLayout.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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
    // Without the `& 31`, a turn of 0 would shift right by 32, which is undefined; with it the
    // word is simply combined with itself.
    return (word << bits) | (word >> ((32 - bits) & 31));
}

// Relaxed access is enough, as the flag guards no other data and either answer gives a correct
// layout.
std::atomic<bool> byteShufflesAllowed = true;

#if defined(__x86_64__) && defined(__GNUC__)
bool shufflesBytes()
{
    static bool const available = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return available && byteShufflesAllowed.load(std::memory_order_relaxed);
}

// Eight pixels at a time, each byte picked from its place by the
// processor's byte shuffle: about half the time of turning words.
__attribute__((target("avx2"))) void shuffledRows(std::array<std::uint8_t, 4> const& sources, std::uint8_t const* rgba, int frameWidth, std::uint8_t* out,
    int outStride, int x, int y, int width, int height)
{
    std::uint8_t picks[32];
    // For sources 2, 1, 0, 3 the picks run 2, 1, 0, 3, 6, 5, 4, 7 and so on. The 256-bit shuffle
    // works in each 16-byte half alone and reads the low four bits of a pick, so 16 to 31 act as 0
    // to 15 in the upper half, and the lower half serves the 16-byte step too.
    for (int i = 0; i < 32; ++i)
        picks[i] = static_cast<std::uint8_t>((i & ~3) + sources[static_cast<std::size_t>(i & 3)]);
    __m256i const eight = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(picks));
    __m128i const four = _mm256_castsi256_si128(eight);
    auto const rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = y; row < y + height; ++row) {
        auto const* from = rgba + ((static_cast<std::size_t>(row) * static_cast<std::size_t>(frameWidth) + static_cast<std::size_t>(x)) * 4);
        auto* to = out + (static_cast<std::size_t>(row) * static_cast<std::size_t>(outStride)) + (static_cast<std::size_t>(x) * 4);
        std::size_t at = 0;
        // A row 13 pixels wide is 52 bytes: one step of 32, one of 16 and one of 4. No step reads
        // or writes past the rectangle's row.
        for (; at + 32 <= rowBytes; at += 32)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + at), _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(from + at)), eight));
        for (; at + 16 <= rowBytes; at += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<__m128i const*>(from + at)), four));
        for (; at < rowBytes; at += 4)
            for (std::size_t k = 0; k < 4; ++k)
                to[at + k] = from[at + sources[k]];
    }
}
#endif

}

std::optional<VisualLayout> VisualLayout::of(int bitsPerPixel, unsigned long redMask, unsigned long greenMask, unsigned long blueMask,
    bool mostSignificantByteFirst)
{
    if (bitsPerPixel != 32)
        return std::nullopt;
    auto const red = byteOf(redMask, mostSignificantByteFirst), green = byteOf(greenMask, mostSignificantByteFirst),
               blue = byteOf(blueMask, mostSignificantByteFirst);
    // Two colours in the same byte would break the sum below, which relies on three different
    // places.
    if (!red || !green || !blue || *red == *green || *red == *blue || *green == *blue)
        return std::nullopt;
    // Alpha fills the byte left over: padding to the display, and opaque
    // where the visual has an alpha channel.
    int const alpha = 6 - *red - *green - *blue;
    std::array<int, 4> const places { *red, *green, *blue, alpha };
    VisualLayout layout;
    for (int from = 0; from < 4; ++from) {
        layout.m_sources[static_cast<std::size_t>(places[static_cast<std::size_t>(from)])] = static_cast<std::uint8_t>(from);
        // Adding 32 before the remainder makes a move to a lower place a left turn as well. On a
        // little-endian machine with places 2, 1, 0, 3, red turns by 16 and blue by -16, which is
        // also 16, while green and alpha turn by 0: two turns, masks 0x00ff00ff and 0xff00ff00.
        int const bits = (shiftOfByte(places[static_cast<std::size_t>(from)]) - shiftOfByte(from) + 32) % 32;
        std::uint32_t const mask = 0xffu << shiftOfByte(places[static_cast<std::size_t>(from)]);
        auto* same = std::find_if(layout.m_turns.begin(), layout.m_turns.begin() + layout.m_turnCount, [&](Turn const& t) { return t.bits == bits; });
        // When no turn matches, `same` already points at the first free slot, which is filled
        // here, so the mask below lands in the right entry either way. Four bytes need at most
        // four slots.
        if (same == layout.m_turns.begin() + layout.m_turnCount)
            layout.m_turns[static_cast<std::size_t>(layout.m_turnCount++)] = { bits, 0 };
        same->mask |= mask;
    }
    return layout;
}

void VisualLayout::layOut(std::uint8_t const* rgba, int frameWidth, std::uint8_t* out, int outStride, int x, int y, int width, int height) const
{
    // The rectangle must lie within both buffers and have no negative coordinates, because the
    // offsets are computed unsigned and nothing is clipped here.
    auto const rowBytes = static_cast<std::size_t>(width) * 4;
    auto eachRow = [&](auto layRow) {
        for (int row = y; row < y + height; ++row)
            layRow(rgba + ((static_cast<std::size_t>(row) * static_cast<std::size_t>(frameWidth) + static_cast<std::size_t>(x)) * 4),
                out + (static_cast<std::size_t>(row) * static_cast<std::size_t>(outStride)) + (static_cast<std::size_t>(x) * 4));
    };
    // A single turn of 0 means the display's byte order is already RGBA.
    if (m_turnCount == 1 && m_turns[0].bits == 0) {
        eachRow([&](std::uint8_t const* from, std::uint8_t* to) { std::memcpy(to, from, rowBytes); });
        return;
    }
#if defined(__x86_64__) && defined(__GNUC__)
    if (shufflesBytes()) {
        shuffledRows(m_sources, rgba, frameWidth, out, outStride, x, y, width, height);
        return;
    }
#endif
    // The number of turns fixed at compile time, so that a row's loop holds
    // only the turns themselves.
    auto turning = [&]<std::size_t... k>(std::index_sequence<k...>) {
        // A local copy, because writes through a byte pointer may alias the members, which would
        // then have to be read again.
        auto const turns = m_turns;
        // The masks do not overlap and together cover the word, so joining the masked turns with
        // OR puts each byte in place once.
        auto turn = [&](auto word) { return ((turnedLeft(word, turns[k].bits) & turns[k].mask) | ...); };
        eachRow([&](std::uint8_t const* from, std::uint8_t* to) {
            std::size_t at = 0;
            for (; at + 16 <= rowBytes; at += 16) {
                Pixels4 four;
                // Copying through `memcpy` allows rows at any alignment; the same `turn` then
                // serves four pixels or one.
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
    // The sequence length must equal `m_turnCount`: a shorter one would drop bytes. `of` yields
    // one to four turns, so the default case is four.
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

void VisualLayout::allowByteShuffles(bool allowed)
{
    // Applies to the whole process, from the next `layOut` call on; a call already past its check
    // finishes the way it began.
    byteShufflesAllowed.store(allowed, std::memory_order_relaxed);
}
