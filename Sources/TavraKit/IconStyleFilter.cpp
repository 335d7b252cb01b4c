#include "TavraKit/IconStyleFilter.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <array>
#include <cmath>
#include <cstring>

// The wide vectors below only pass between functions of this file, so the
// note that their calling convention depends on the instruction set is moot.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace tavras::IconStyleFilter {

namespace {

// Four pixels a step, one lane each. Every lane runs the same double
// operations in the same order as a plain pixel-by-pixel loop would, so the
// bytes are the same; only the shape of the loop differs.
constexpr int lanes = 4;
using Doubles = double __attribute__((vector_size(lanes * sizeof(double))));
using Masks = long long __attribute__((vector_size(lanes * sizeof(long long))));
using Ints = int __attribute__((vector_size(lanes * sizeof(int))));
using Words = std::uint32_t __attribute__((vector_size(lanes * sizeof(std::uint32_t))));

[[gnu::always_inline]] inline Doubles splat(double value)
{
    return Doubles {} + value;
}

[[gnu::always_inline]] inline Doubles select(Masks mask, Doubles yes, Doubles no)
{
    return mask ? yes : no;
}

[[gnu::always_inline]] inline Doubles clamp01(Doubles value, Doubles zero, Doubles one)
{
    value = select(value < zero, zero, value);
    return select(value > one, one, value);
}

[[gnu::always_inline]] inline Doubles luma(Doubles r, Doubles g, Doubles b)
{
    return splat(0.2126) * r + splat(0.7152) * g + splat(0.0722) * b;
}

// Half away from zero for values at or above 0: the truncated part plus
// one when the exact remainder reaches a half (x + 0.5 can round up below 0.5).
[[gnu::always_inline]] inline Words roundedNonNegative(Doubles value)
{
    Doubles const whole = __builtin_convertvector(__builtin_convertvector(value, Ints), Doubles);
    Doubles const rounded = whole + select(value - whole >= splat(0.5), splat(1), splat(0));
    return __builtin_convertvector(__builtin_convertvector(rounded, Ints), Words);
}

struct ColourSteps {
    bool dark = false;
    bool monochrome = false;
    bool saturate = false;
    bool brighten = false;
    bool tint = false;
    double saturation = 1;
    double brightness = 0;
    double tintStrength = 0;
    std::array<double, 3> darkEnd {};
    std::array<double, 3> span {};
};

ColourSteps steps(IconStyle const& style)
{
    ColourSteps s;
    s.dark = style.base == IconStyle::Base::dark;
    s.monochrome = style.base == IconStyle::Base::monochrome;
    s.saturate = style.saturation != 1;
    s.brighten = style.brightness != 0;
    s.tint = style.tintStrength > 0;
    s.saturation = style.saturation;
    s.brightness = style.brightness;
    s.tintStrength = style.tintStrength;
    std::array<std::uint8_t, 3> const tint { style.tint.r, style.tint.g, style.tint.b };
    for (std::size_t i = 0; i < 3; ++i) {
        double const c = tint[i];
        double const darkEnd = std::round(c * 0.35) / 255;
        double const lightEnd = std::round(c + (255 - c) * 0.7) / 255;
        s.darkEnd[i] = darkEnd;
        s.span[i] = lightEnd - darkEnd;
    }
    return s;
}

struct Block {
    Doubles r, g, b, a;
};

[[gnu::always_inline]] inline void recolour(ColourSteps const& s, Block& px)
{
    Doubles const zero = splat(0), one = splat(1);
    Doubles& r = px.r;
    Doubles& g = px.g;
    Doubles& b = px.b;
    if (s.dark) {
        Doubles const l = clamp01(luma(r, g, b), zero, one);
        Doubles const factor = one - splat(0.78) * l * l;
        r = r * factor;
        g = g * factor;
        b = b * factor;
    } else if (s.monochrome) {
        Doubles const l = clamp01(luma(r, g, b), zero, one);
        r = l;
        g = l;
        b = l;
    }
    if (s.saturate) {
        Doubles const l = clamp01(luma(r, g, b), zero, one);
        Doubles const k = splat(s.saturation);
        r = l + (r - l) * k;
        g = l + (g - l) * k;
        b = l + (b - l) * k;
    }
    if (s.brighten) {
        Doubles const k = splat(s.brightness);
        r = r + k;
        g = g + k;
        b = b + k;
    }
    if (s.tint) {
        Doubles const l = clamp01(luma(r, g, b), zero, one);
        Doubles const k = splat(s.tintStrength);
        r = r + ((splat(s.darkEnd[0]) + splat(s.span[0]) * l) - r) * k;
        g = g + ((splat(s.darkEnd[1]) + splat(s.span[1]) * l) - g) * k;
        b = b + ((splat(s.darkEnd[2]) + splat(s.span[2]) * l) - b) * k;
    }
}

[[gnu::always_inline]] inline Doubles channel(Words words, int shift)
{
    return __builtin_convertvector(__builtin_convertvector((words >> shift) & 0xFFu, Ints), Doubles);
}

[[gnu::always_inline]] inline Words colourBlock(ColourSteps const& s, Words words)
{
    Doubles const zero = splat(0), one = splat(1);
    Block px { channel(words, 0), channel(words, 8), channel(words, 16), channel(words, 24) };
    // A clear lane divides by 1 and is put back untouched at the end.
    Doubles const divisor = select(px.a == zero, one, px.a);
    px.r = px.r / divisor;
    px.g = px.g / divisor;
    px.b = px.b / divisor;
    px.r = select(px.r > one, one, px.r);
    px.g = select(px.g > one, one, px.g);
    px.b = select(px.b > one, one, px.b);
    recolour(s, px);
    Words const out = roundedNonNegative(clamp01(px.r, zero, one) * px.a) | (roundedNonNegative(clamp01(px.g, zero, one) * px.a) << 8)
        | (roundedNonNegative(clamp01(px.b, zero, one) * px.a) << 16) | (words & 0xFF000000u);
    return (words >> 24) == 0 ? words : out;
}

// Icons hold long runs of one value (clear corners, flat fills, rows of a
// vertical gradient, a glyph's inside): a block of four equal pixels whose
// value is among the last few such blocks takes the answer kept for it.
// The values are remembered with their answers, so nothing depends on
// which entry is replaced.
[[gnu::always_inline]] inline void colourPixels(ColourSteps const& s, std::uint8_t* p, std::size_t pixels)
{
    constexpr std::size_t blockBytes = lanes * 4;
    constexpr std::size_t remembered = 4;
    std::uint32_t seenIn[remembered] {}, seenOut[remembered] {};
    bool seen[remembered] {};
    std::size_t next = 0;
    std::size_t i = 0;
    for (; i + lanes <= pixels; i += lanes, p += blockBytes) {
        Words words;
        std::memcpy(&words, p, blockBytes);
        std::uint64_t halves[2];
        std::memcpy(halves, p, sizeof halves);
        bool const uniform = halves[0] == halves[1] && (halves[0] >> 32) == (halves[0] & 0xFFFFFFFFu);
        if (uniform) {
            bool found = false;
            for (std::size_t k = 0; k < remembered; ++k) {
                if (seen[k] && seenIn[k] == words[0]) {
                    Words const repeated = Words {} + seenOut[k];
                    std::memcpy(p, &repeated, blockBytes);
                    found = true;
                    break;
                }
            }
            if (found)
                continue;
        }
        Words const out = colourBlock(s, words);
        std::memcpy(p, &out, blockBytes);
        if (uniform) {
            seen[next] = true;
            seenIn[next] = words[0];
            seenOut[next] = out[0];
            next = (next + 1) % remembered;
        }
    }
    if (i < pixels) {
        Words tail {};
        std::size_t const rest = (pixels - i) * 4;
        std::memcpy(&tail, p, rest);
        Words const out = colourBlock(s, tail);
        std::memcpy(p, &out, rest);
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void colourPixelsWide(ColourSteps const& s, std::uint8_t* p, std::size_t pixels)
{
    colourPixels(s, p, pixels);
}
#endif

void colourPixelsNarrow(ColourSteps const& s, std::uint8_t* p, std::size_t pixels)
{
    colourPixels(s, p, pixels);
}

// A byte value whose scaled byte the fixed-point form misses.
struct Exception {
    std::uint8_t value = 0;
    std::uint8_t scaled = 0;
};

constexpr std::size_t maxExceptions = 8;

// Each byte becomes (byte × m + 2^15) / 2^16, sixteen bytes a step (the
// high half of the product plus one when its low half reaches a half),
// then the few byte values where that differs from the exact table take
// the table's byte.
#if defined(__x86_64__)
// The same steps 32 bytes at a time; unpacking and packing both work within
// 128-bit halves, so the bytes come back in their order.
__attribute__((target("avx2"))) inline __m256i scaledWide(__m256i half, __m256i multiplier)
{
    __m256i const high = _mm256_mulhi_epu16(half, multiplier);
    __m256i const low = _mm256_mullo_epi16(half, multiplier);
    return _mm256_add_epi16(high, _mm256_srli_epi16(low, 15));
}

__attribute__((target("avx2"))) std::size_t scaleBytesWide(std::uint8_t* p, std::size_t n, std::uint16_t m, Exception const* exceptions, std::size_t count)
{
    __m256i const multiplier = _mm256_set1_epi16(static_cast<short>(m));
    __m256i const zero = _mm256_setzero_si256();
    __m256i values[maxExceptions], replacements[maxExceptions];
    for (std::size_t k = 0; k < count; ++k) {
        values[k] = _mm256_set1_epi8(static_cast<char>(exceptions[k].value));
        replacements[k] = _mm256_set1_epi8(static_cast<char>(exceptions[k].scaled));
    }
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        __m256i const bytes = _mm256_loadu_si256(reinterpret_cast<__m256i const*>(p + i));
        __m256i out = _mm256_packus_epi16(scaledWide(_mm256_unpacklo_epi8(bytes, zero), multiplier), scaledWide(_mm256_unpackhi_epi8(bytes, zero), multiplier));
        for (std::size_t k = 0; k < count; ++k)
            out = _mm256_blendv_epi8(out, replacements[k], _mm256_cmpeq_epi8(bytes, values[k]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), out);
    }
    return i;
}
#endif

void scaleBytes(std::uint8_t* p, std::size_t n, std::uint16_t m, Exception const* exceptions, std::size_t count)
{
    std::size_t i = 0;
#if defined(__x86_64__)
    static bool const wide = __builtin_cpu_supports("avx2");
    if (wide)
        i = scaleBytesWide(p, n, m, exceptions, count);
#endif
#if defined(__SSE2__)
    __m128i const multiplier = _mm_set1_epi16(static_cast<short>(m));
    __m128i const zero = _mm_setzero_si128();
    auto const scaled = [&](__m128i half) {
        __m128i const high = _mm_mulhi_epu16(half, multiplier);
        __m128i const low = _mm_mullo_epi16(half, multiplier);
        return _mm_add_epi16(high, _mm_srli_epi16(low, 15));
    };
    __m128i values[maxExceptions], replacements[maxExceptions];
    for (std::size_t k = 0; k < count; ++k) {
        values[k] = _mm_set1_epi8(static_cast<char>(exceptions[k].value));
        replacements[k] = _mm_set1_epi8(static_cast<char>(exceptions[k].scaled));
    }
    for (; i + 16 <= n; i += 16) {
        __m128i const bytes = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + i));
        __m128i out = _mm_packus_epi16(scaled(_mm_unpacklo_epi8(bytes, zero)), scaled(_mm_unpackhi_epi8(bytes, zero)));
        for (std::size_t k = 0; k < count; ++k) {
            __m128i const hit = _mm_cmpeq_epi8(bytes, values[k]);
            out = _mm_or_si128(_mm_andnot_si128(hit, out), _mm_and_si128(hit, replacements[k]));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), out);
    }
#endif
    for (; i < n; ++i) {
        auto out = static_cast<std::uint8_t>((std::uint32_t(p[i]) * m + 0x8000) >> 16);
        for (std::size_t k = 0; k < count; ++k)
            out = p[i] == exceptions[k].value ? exceptions[k].scaled : out;
        p[i] = out;
    }
}

}

void applyColour(IconStyle const& style, std::span<std::uint8_t> bytes)
{
    bool const darkOrMono = style.base == IconStyle::Base::dark || style.base == IconStyle::Base::monochrome;
    if (!darkOrMono && !(style.tintStrength > 0) && style.saturation == 1 && style.brightness == 0)
        return;
    if (bytes.size() < 4)
        return;
    ColourSteps const s = steps(style);
    // Wider registers change the shape of the loop, not its operations: no
    // fused multiply-add is allowed, so the bytes are the same either way.
#if defined(__x86_64__)
    static bool const wide = __builtin_cpu_supports("avx2");
    if (wide)
        return colourPixelsWide(s, bytes.data(), bytes.size() / 4);
#endif
    colourPixelsNarrow(s, bytes.data(), bytes.size() / 4);
}

void applyTransparency(IconStyle const& style, std::span<std::uint8_t> bytes)
{
    if (!(style.transparency > 0) || bytes.empty())
        return;
    double const keep = 1 - style.transparency;
    std::array<std::uint8_t, 256> table {};
    for (int v = 0; v < 256; ++v)
        table[v] = static_cast<std::uint8_t>(std::round(v * keep));

    // A 16-bit fixed-point multiplier runs sixteen bytes a step; it misses
    // the table where the double product lands next to a half, and those
    // few byte values are put right afterwards. The multiplier with the
    // fewest misses is taken; with too many the table is used as it is.
    auto const nearest = static_cast<std::uint32_t>(std::lround(keep * 65536));
    std::array<Exception, 256> best {};
    std::size_t bestCount = 257;
    std::uint16_t bestMultiplier = 0;
    for (std::uint32_t multiplier : { nearest, nearest + 1, nearest - 1, nearest + 2, nearest - 2 }) {
        if (multiplier > 0xFFFF)
            continue;
        std::array<Exception, 256> misses {};
        std::size_t count = 0;
        for (std::uint32_t v = 0; v < 256; ++v) {
            if (((v * multiplier + 0x8000) >> 16) != table[v])
                misses[count++] = { static_cast<std::uint8_t>(v), table[v] };
        }
        if (count < bestCount) {
            best = misses;
            bestCount = count;
            bestMultiplier = static_cast<std::uint16_t>(multiplier);
        }
    }
    if (bestCount <= maxExceptions) {
        scaleBytes(bytes.data(), bytes.size(), bestMultiplier, best.data(), bestCount);
        return;
    }
    for (auto& byte : bytes)
        byte = table[byte];
}

}
