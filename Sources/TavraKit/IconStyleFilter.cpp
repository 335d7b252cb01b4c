#include "TavraKit/IconStyleFilter.hpp"

#include <array>
#include <cmath>
#include <cstring>

// The wide vectors below only pass between functions of this file, so the
// note that their calling convention depends on the instruction set is moot.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace tavras::IconStyleFilter {

namespace {

// Eight pixels a step, one lane each. Every lane runs the same double
// operations in the same order as a plain pixel-by-pixel loop would, so the
// bytes are the same; only the shape of the loop differs.
constexpr int lanes = 8;
using Doubles = double __attribute__((vector_size(lanes * sizeof(double))));
using Masks = long long __attribute__((vector_size(lanes * sizeof(long long))));
using Ints = int __attribute__((vector_size(lanes * sizeof(int))));

Doubles splat(double value)
{
    Doubles v;
    for (int i = 0; i < lanes; ++i)
        v[i] = value;
    return v;
}

Doubles select(Masks mask, Doubles yes, Doubles no)
{
    return mask ? yes : no;
}

Doubles clamp01(Doubles value, Doubles zero, Doubles one)
{
    value = select(value < zero, zero, value);
    return select(value > one, one, value);
}

Doubles luma(Doubles r, Doubles g, Doubles b)
{
    return splat(0.2126) * r + splat(0.7152) * g + splat(0.0722) * b;
}

// Half away from zero for values at or above 0: the truncated part plus
// one when the exact remainder reaches a half (x + 0.5 can round up below 0.5).
Ints roundedNonNegative(Doubles value)
{
    Ints whole = __builtin_convertvector(value, Ints);
    Doubles rest = value - __builtin_convertvector(whole, Doubles);
    Ints up = __builtin_convertvector(rest >= splat(0.5), Ints);
    return whole - up;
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

void recolour(ColourSteps const& s, Block& px)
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

void colourBlock(ColourSteps const& s, std::uint8_t* p)
{
    Doubles const zero = splat(0), one = splat(1);
    Block px;
    for (int i = 0; i < lanes; ++i) {
        px.r[i] = p[4 * i];
        px.g[i] = p[4 * i + 1];
        px.b[i] = p[4 * i + 2];
        px.a[i] = p[4 * i + 3];
    }
    Masks const clear = px.a == zero;
    // A clear lane divides by 1 and is put back untouched at the end.
    Doubles const divisor = select(clear, one, px.a);
    px.r = px.r / divisor;
    px.g = px.g / divisor;
    px.b = px.b / divisor;
    px.r = select(px.r > one, one, px.r);
    px.g = select(px.g > one, one, px.g);
    px.b = select(px.b > one, one, px.b);
    recolour(s, px);
    Ints const r = roundedNonNegative(clamp01(px.r, zero, one) * px.a);
    Ints const g = roundedNonNegative(clamp01(px.g, zero, one) * px.a);
    Ints const b = roundedNonNegative(clamp01(px.b, zero, one) * px.a);
    for (int i = 0; i < lanes; ++i) {
        if (clear[i])
            continue;
        p[4 * i] = static_cast<std::uint8_t>(r[i]);
        p[4 * i + 1] = static_cast<std::uint8_t>(g[i]);
        p[4 * i + 2] = static_cast<std::uint8_t>(b[i]);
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
    std::size_t const pixels = bytes.size() / 4;
    std::uint8_t* p = bytes.data();
    constexpr std::size_t blockBytes = lanes * 4;

    // Icons hold long runs of one value (clear corners, flat fills, rows of a
    // vertical gradient): a block that repeats the last block's pixel takes
    // its answer instead of recomputing it.
    std::uint32_t lastIn = 0, lastOut = 0;
    bool haveLast = false;
    std::size_t i = 0;
    for (; i + lanes <= pixels; i += lanes, p += blockBytes) {
        std::uint32_t words[lanes];
        std::memcpy(words, p, blockBytes);
        bool uniform = true;
        for (int k = 1; k < lanes; ++k)
            uniform &= words[k] == words[0];
        if (uniform && haveLast && words[0] == lastIn) {
            for (int k = 0; k < lanes; ++k)
                words[k] = lastOut;
            std::memcpy(p, words, blockBytes);
            continue;
        }
        colourBlock(s, p);
        if (uniform) {
            haveLast = true;
            lastIn = words[0];
            std::memcpy(&lastOut, p, 4);
        }
    }
    if (i < pixels) {
        std::uint8_t tail[blockBytes] {};
        std::size_t const rest = (pixels - i) * 4;
        std::memcpy(tail, p, rest);
        colourBlock(s, tail);
        std::memcpy(p, tail, rest);
    }
}

void applyTransparency(IconStyle const& style, std::span<std::uint8_t> bytes)
{
    if (!(style.transparency > 0) || bytes.empty())
        return;
    double const keep = 1 - style.transparency;
    std::array<std::uint8_t, 256> table {};
    for (int v = 0; v < 256; ++v)
        table[v] = static_cast<std::uint8_t>(std::round(v * keep));

    // A 16-bit fixed-point multiplier gives the same bytes for most
    // opacities and runs many bytes a step; it is used only when it matches
    // the table on every byte value.
    auto const fits = [&table](std::uint32_t multiplier) {
        for (std::uint32_t v = 0; v < 256; ++v) {
            if (((v * multiplier + 0x8000) >> 16) != table[v])
                return false;
        }
        return true;
    };
    auto const nearest = static_cast<std::uint32_t>(std::lround(keep * 65536));
    for (std::uint32_t multiplier : { nearest, nearest + 1, nearest - 1, nearest + 2, nearest - 2 }) {
        if (multiplier <= 0xFFFF && fits(multiplier)) {
            auto const m = static_cast<std::uint16_t>(multiplier);
            std::uint8_t* p = bytes.data();
            std::size_t const n = bytes.size();
            for (std::size_t i = 0; i < n; ++i)
                p[i] = static_cast<std::uint8_t>((std::uint32_t(p[i]) * m + 0x8000) >> 16);
            return;
        }
    }
    for (auto& byte : bytes)
        byte = table[byte];
}

}
