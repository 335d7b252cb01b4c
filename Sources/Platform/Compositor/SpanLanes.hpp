#pragma once

// The lanes our spans compute in: vectors g++ and clang both lower to the
// target's SIMD, four pixels in 128 bits everywhere and eight in 256 bits
// where the processor has AVX2.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
// Eight filtered pixels at a time where the processor has AVX2, found once.
#define TAVRAS_WIDE_LANES 1
#include <immintrin.h>
#endif

namespace tavras::platform::spans {

using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Words8 = std::uint16_t __attribute__((vector_size(16)));
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
using Doubles2 = double __attribute__((vector_size(16)));
using Longs2 = std::int64_t __attribute__((vector_size(16)));
using Ints2 = std::int32_t __attribute__((vector_size(8)));

// The helpers of a row are always inlined: g++ inlines no other function
// into the AVX2 ones, whose target differs, and calls cost more there.
__attribute__((always_inline)) inline Bytes16 bytes(Pixels4 v) { return std::bit_cast<Bytes16>(v); }

// Bytes widened to 16-bit lanes by interleaving them with zero bytes, and
// lanes cut back to their low bytes: one instruction each, where a vector
// conversion takes several.
__attribute__((always_inline)) inline Words8 lowHalf(Bytes16 v)
{
    return std::bit_cast<Words8>(__builtin_shufflevector(v, Bytes16 {}, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}
__attribute__((always_inline)) inline Words8 highHalf(Bytes16 v)
{
    return std::bit_cast<Words8>(__builtin_shufflevector(v, Bytes16 {}, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}
__attribute__((always_inline)) inline Bytes16 join(Words8 low, Words8 high)
{
    Bytes16 const l = std::bit_cast<Bytes16>(low), h = std::bit_cast<Bytes16>(high);
    return __builtin_shufflevector(l, h, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
}
__attribute__((always_inline)) inline bool clear(Bytes16 v)
{
    std::uint64_t halves[2];
    std::memcpy(halves, &v, 16);
    return (halves[0] | halves[1]) == 0;
}

using Pixels2 = std::uint32_t __attribute__((vector_size(8)));

__attribute__((always_inline)) inline Pixels2 load2(std::uint32_t const* p)
{
    Pixels2 v;
    std::memcpy(&v, p, 8);
    return v;
}

__attribute__((always_inline)) inline Bytes16 load4(std::uint32_t const* p)
{
    Bytes16 v;
    std::memcpy(&v, p, 16);
    return v;
}

// Asks for a frame row's pixels [from, to) of at most a few cache lines, to
// arrive while the row before them is drawn: a small picture's rows are far
// apart in a large frame and mostly not in the cache.
inline void prefetchRun(std::uint32_t const* row, int from, int to)
{
    __builtin_prefetch(row + from, 1);
    __builtin_prefetch(row + to - 1, 1);
}

// Two pixels' channels, each (p·(256 - f) + q·f) / 256 rounded down. The sum
// is taken as 256·p + (q - p)·f: below 2^16 either way, so
// the lanes wrapping on the way change nothing, and it costs one multiply.
__attribute__((always_inline)) inline Words8 lerp2(Words8 p, Words8 q, Words8 f) { return ((p << 8) + ((q - p) * f)) >> 8; }

inline Bytes16 gather4(std::uint32_t const* row, int const* columns)
{
    return bytes(Pixels4 { row[columns[0]], row[columns[1]], row[columns[2]], row[columns[3]] });
}

// Four pixels tinted (each channel times its level out of 256, rounded) and
// then added, each channel held at 255, or drawn over. The sum of an `over`
// is taken over whole pixels, so a colour above its alpha carries into the
// next channel just as it does in a pixel's 32-bit sum.
__attribute__((always_inline)) inline Bytes16 paint4(Words8 low, Words8 high, Bytes16 d, Words8 mul, bool plain, bool additive)
{
    if (!plain) {
        low = ((low * mul) + 128) >> 8;
        high = ((high * mul) + 128) >> 8;
    }
    if (additive) {
        auto saturated = [](Words8 sum) { return sum | (Words8 {} - (sum >> 8)); };
        return join(saturated(low + lowHalf(d)), saturated(high + highHalf(d)));
    }
    auto under = [](Words8 s, Words8 dw) {
        Words8 const inverse = 255 - __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
        Words8 const t = (dw * inverse) + 128;
        return (t + (t >> 8)) >> 8;
    };
    return bytes(std::bit_cast<Pixels4>(join(low, high)) + std::bit_cast<Pixels4>(join(under(low, lowHalf(d)), under(high, highHalf(d)))));
}

// The first `count` (one to three) pixels of a row as a group, and the group
// painted back over them; spelled out, as loops become calls to memcpy.
__attribute__((always_inline)) inline Bytes16 tailOf(std::uint32_t const* row, int count)
{
    return bytes(Pixels4 { row[0], count > 1 ? row[1] : 0, count > 2 ? row[2] : 0, 0 });
}
__attribute__((always_inline)) inline void paintTail(std::uint32_t* row, int count, Bytes16 painted)
{
    Pixels4 const out = std::bit_cast<Pixels4>(painted);
    row[0] = out[0];
    if (count > 1)
        row[1] = out[1];
    if (count > 2)
        row[2] = out[2];
}

// A pixel's lane both halves of a pair of 16-bit lanes, as lerp2 takes it.
__attribute__((always_inline)) inline Pixels4 spread(Pixels4 fractions) { return fractions | (fractions << 16); }

// Rows and width below 32768 each.
__attribute__((always_inline)) inline Pixels4 timesWidth(Pixels4 rows, Pixels4 width)
{
#if defined(__SSE2__)
    return std::bit_cast<Pixels4>(_mm_madd_epi16(std::bit_cast<__m128i>(rows), std::bit_cast<__m128i>(width)));
#else
    return rows * width;
#endif
}

// Two pixels' channels: the same as paint4 on each of them where no colour
// exceeds its alpha.
template<bool plain, bool additive>
__attribute__((always_inline)) inline Words8 paint2(Words8 s, Words8 d, Words8 mul)
{
    if constexpr (!plain)
        s = ((s * mul) + 128) >> 8;
    if constexpr (additive) {
        Words8 const sum = s + d;
        return sum | (Words8 {} - (sum >> 8));
    } else {
        Words8 const inverse = 255 - __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7);
        Words8 t = (d * inverse) + 128;
        t = (t + (t >> 8)) >> 8;
        return s + t;
    }
}

#if defined(TAVRAS_WIDE_LANES)

// Eight pixels in 256-bit vectors, each half of it the four pixels the
// 128-bit helpers take, so every lane holds what theirs does. Cast
// with the builtin: std::bit_cast would pass them without AVX.
using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));
using Pixels8 = std::uint32_t __attribute__((vector_size(32)));

__attribute__((target("avx2"), always_inline)) inline Words16 lowHalves(Bytes32 v)
{
    return __builtin_bit_cast(Words16, __builtin_shufflevector(v, Bytes32 {}, 0, 32, 1, 33, 2, 34, 3, 35, 4, 36, 5, 37, 6, 38, 7, 39, 16, 48, 17, 49, 18, 50,
        19, 51, 20, 52, 21, 53, 22, 54, 23, 55));
}
__attribute__((target("avx2"), always_inline)) inline Words16 highHalves(Bytes32 v)
{
    return __builtin_bit_cast(Words16, __builtin_shufflevector(v, Bytes32 {}, 8, 40, 9, 41, 10, 42, 11, 43, 12, 44, 13, 45, 14, 46, 15, 47, 24, 56, 25, 57,
        26, 58, 27, 59, 28, 60, 29, 61, 30, 62, 31, 63));
}
__attribute__((target("avx2"), always_inline)) inline Bytes32 joinHalves(Words16 low, Words16 high)
{
    Bytes32 const l = __builtin_bit_cast(Bytes32, low), h = __builtin_bit_cast(Bytes32, high);
    return __builtin_shufflevector(l, h, 0, 2, 4, 6, 8, 10, 12, 14, 32, 34, 36, 38, 40, 42, 44, 46, 16, 18, 20, 22, 24, 26, 28, 30, 48, 50, 52, 54, 56,
        58, 60, 62);
}
__attribute__((target("avx2"), always_inline)) inline Words16 lerp4(Words16 p, Words16 q, Words16 f) { return ((p << 8) + ((q - p) * f)) >> 8; }

template<bool plain>
__attribute__((target("avx2"), always_inline)) inline Words16 tint4Lanes(Words16 s, Words16 mul)
{
    if constexpr (!plain)
        s = ((s * mul) + 128) >> 8;
    return s;
}

// What is left of the frame's channels d under tinted samples s.
__attribute__((target("avx2"), always_inline)) inline Words16 under4Lanes(Words16 s, Words16 d)
{
    Words16 const inverse = 255 - __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    Words16 t = (d * inverse) + 128;
    t = (t + (t >> 8)) >> 8;
    return t;
}

template<bool plain, bool additive>
__attribute__((target("avx2"), always_inline)) inline Words16 paint4Lanes(Words16 s, Words16 d, Words16 mul)
{
    s = tint4Lanes<plain>(s, mul);
    if constexpr (additive) {
        Words16 const sum = s + d;
        return sum | (Words16 {} - (sum >> 8));
    } else {
        return s + under4Lanes(s, d);
    }
}

__attribute__((target("avx2"), always_inline)) inline Pixels8 spread8(Pixels8 fractions) { return fractions | (fractions << 16); }

__attribute__((target("avx2"), always_inline)) inline Pixels8 pairs(std::uint32_t const* p0, std::uint32_t const* p1, std::uint32_t const* p2, std::uint32_t const* p3)
{
    Pixels4 const low = __builtin_shufflevector(load2(p0), load2(p1), 0, 1, 2, 3), high = __builtin_shufflevector(load2(p2), load2(p3), 0, 1, 2, 3);
    return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

// Eight sums of whole pixels: a colour above its alpha carries into the next
// channel, as where four at a time sums a pixel alone.
__attribute__((target("avx2"), always_inline)) inline Bytes32 wholePixelSums(Bytes32 a, Bytes32 b)
{
    return __builtin_bit_cast(Bytes32, __builtin_bit_cast(Pixels8, a) + __builtin_bit_cast(Pixels8, b));
}

// A group's first count (1 to 8) pixels, written without a masked store,
// which costs many times a plain one on the processors we measure.
__attribute__((target("avx2"), always_inline)) inline void writeFirst(std::uint32_t* at, int count, Bytes32 out)
{
    Bytes16 const low = __builtin_shufflevector(out, out, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    Bytes16 const high = __builtin_shufflevector(out, out, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    if (count < 4) {
        paintTail(at, count, low);
        return;
    }
    std::memcpy(at, &low, 16);
    if (count == 8)
        std::memcpy(at + 4, &high, 16);
    else if (count > 4)
        paintTail(at + 4, count - 4, high);
}

#endif

}
