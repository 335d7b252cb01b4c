/*
 * Checks the colour and transparency steps that restyle an icon's premultiplied pixels in place. A
 * plain version written in doubles serves as the reference, and the filter must match it byte for
 * byte over presets, extreme styles, random pixels and a fine range of transparencies. A few
 * results worked out by hand guard against both versions being wrong alike. Colour is applied
 * before transparency, and together they must keep each colour byte at or below alpha.
 */
#include "TavraKit/IconStyleFilter.hpp"

#include "TavraKit/IconStyleChoice.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace tavras;
using Base = IconStyle::Base;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The filter's steps written plainly, pixel by pixel in doubles: the fast
// form must give these bytes exactly.
void plainColour(IconStyle const& style, Bytes& bytes)
{
    bool const dark = style.base == Base::dark;
    bool const mono = style.base == Base::monochrome;
    // A neutral style must return before the pixel loop, which would otherwise still cap colours:
    // the pixel 44, 1, 2, 3 in the examples would become 3, 1, 2, 3. Transparency plays no part
    // here.
    if (!dark && !mono && !(style.tintStrength > 0) && style.saturation == 1 && style.brightness == 0)
        return;
    double const tint[3] = { double(style.tint.r), double(style.tint.g), double(style.tint.b) };
    double darkEnd[3], lightEnd[3];
    // The tint is turned into a dark and a light end, both rounded to whole bytes first. A channel
    // of 55 gives 19.25, so 19, and 55 + 200 * 0.7 = 195.
    for (int i = 0; i < 3; ++i) {
        darkEnd[i] = std::round(tint[i] * 0.35) / 255;
        lightEnd[i] = std::round(tint[i] + (255 - tint[i]) * 0.7) / 255;
    }
    // The weights add up to 1, so a grey has its own value as luma.
    auto const luma = [](double const* c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; };
    auto const clamp01 = [](double v) { return std::clamp(v, 0.0, 1.0); };
    // The size is unsigned, so with fewer than three bytes the subtraction in the loop would wrap
    // to a huge limit. With seven bytes the limit is 4, so one pixel is handled and the tail of
    // three is left alone.
    if (bytes.size() < 4)
        return;
    for (std::size_t off = 0; off < bytes.size() - 3; off += 4) {
        double const a = bytes[off + 3];
        // Avoids dividing by zero and keeps whatever colour bytes a clear pixel has.
        if (a == 0)
            continue;
        // Undoes the premultiplication. A colour byte above alpha, such as 255 at alpha 128, is
        // capped at 1.
        double c[3];
        for (int i = 0; i < 3; ++i)
            c[i] = std::min(bytes[off + i] / a, 1.0);
        if (dark) {
            // The brighter the pixel, the more it is darkened: white is scaled by 1 - 0.78 = 0.22,
            // so 255 becomes 56, while black stays as it is.
            double const l = clamp01(luma(c));
            for (double& v : c)
                v = v * (1 - 0.78 * l * l);
        } else if (mono) {
            double const l = clamp01(luma(c));
            for (double& v : c)
                v = l;
        }
        // Moves each channel away from or towards the luma: at saturation 2, a channel of 0.6 with
        // luma 0.5 becomes 0.7. Results may leave the range 0 to 1 and are not clamped until the
        // pixel is written, so clamping here would change the later steps.
        if (style.saturation != 1) {
            double const l = clamp01(luma(c));
            for (double& v : c)
                v = l + (v - l) * style.saturation;
        }
        if (style.brightness != 0) {
            for (double& v : c)
                v = v + style.brightness;
        }
        // Tinting comes last and reads the luma left by the steps before it. At strength 1 the
        // colour is replaced entirely by the point between the two ends.
        if (style.tintStrength > 0) {
            double const l = clamp01(luma(c));
            for (int i = 0; i < 3; ++i) {
                double const twoTone = darkEnd[i] + (lightEnd[i] - darkEnd[i]) * l;
                c[i] = c[i] + (twoTone - c[i]) * style.tintStrength;
            }
        }
        // Clamping before multiplying by alpha keeps the byte at or below alpha, so the pixel
        // stays premultiplied.
        for (int i = 0; i < 3; ++i)
            bytes[off + i] = static_cast<std::uint8_t>(std::round(clamp01(c[i]) * a));
    }
}

// Scales alpha and colour alike, byte by byte, so it needs no whole pixels and also changes a
// leftover tail.
void plainTransparency(IconStyle const& style, Bytes& bytes)
{
    if (!(style.transparency > 0))
        return;
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(std::round(byte * (1 - style.transparency)));
}

// Takes the buffer by value, so the caller's input stays unchanged for comparison.
Bytes coloured(IconStyle const& style, Bytes bytes)
{
    IconStyleFilter::applyColour(style, bytes);
    return bytes;
}

Bytes faded(IconStyle const& style, Bytes bytes)
{
    IconStyleFilter::applyTransparency(style, bytes);
    return bytes;
}

std::vector<IconStyle> styleTable()
{
    std::vector<IconStyle> styles;
    // Choices without a preset are skipped.
    for (auto choice : platform::allCases<IconStyleChoice>()) {
        if (auto p = preset(choice))
            styles.push_back(*p);
    }
    // After the tint come its strength, transparency, saturation and brightness. These styles
    // reach saturation 0 and 2 and brightness -0.5 and 0.5, where values leave the range and the
    // clamps matter.
    styles.push_back(IconStyle::make(Base::dark, { 10, 250, 40 }, 1, 0.8, 2, 0.5));
    styles.push_back(IconStyle::make(Base::monochrome, { 255, 0, 128 }, 0.33, 0.17, 0.3, -0.5));
    styles.push_back(IconStyle::make(Base::original, { 0, 0, 0 }, 0.999, 0.5, 0, -0.21));
    styles.push_back(IconStyle::make(Base::original, { 255, 255, 255 }, 0, 0.01, 1.37, 0.01));
    styles.push_back(IconStyle::make(Base::frost, IconStyle::defaultTint, 0.5, 0.3, 1.5, 0.2));
    return styles;
}

}

TEST(IconStyleFilter, ExamplesGiveTheirBytes)
{
    struct Case {
        char const* name;
        IconStyle style;
        Bytes in;
        Bytes expected;
    };
    // Monochrome red is 0.2126 * 255 = 54.2, so 54. In the last case white over alpha 128 is first
    // capped to 1 and then written back as 128.
    for (auto const& c : std::vector<Case> {
             { "monochrome red", IconStyle::make(Base::monochrome), { 255, 0, 0, 255 }, { 54, 54, 54, 255 } },
             { "dark white", IconStyle::make(Base::dark), { 255, 255, 255, 255 }, { 56, 56, 56, 255 } },
             { "default tint on grey", IconStyle::make(Base::original, IconStyle::defaultTint, 1), { 128, 128, 128, 255 }, { 121, 131, 165, 255 } },
             { "brightness clamps white", IconStyle::make(Base::original, IconStyle::defaultTint, 0, 0, 1, 0.5), { 255, 255, 255, 255 }, { 255, 255, 255, 255 } },
             { "clear pixel with colour bytes kept", IconStyle::make(Base::dark), { 200, 100, 50, 0 }, { 200, 100, 50, 0 } },
             { "seven bytes: tail untouched", IconStyle::make(Base::monochrome), { 255, 0, 0, 255, 9, 8, 7 }, { 54, 54, 54, 255, 9, 8, 7 } },
             { "three bytes untouched", IconStyle::make(Base::monochrome), { 255, 0, 0 }, { 255, 0, 0 } },
             { "default style leaves bytes", IconStyle::make(Base::original, { 1, 2, 3 }, 0, 0.8), { 255, 0, 0, 255, 300 % 256, 1, 2, 3 }, { 255, 0, 0, 255, 300 % 256, 1, 2, 3 } },
             { "colour above alpha is capped", IconStyle::make(Base::monochrome), { 255, 255, 255, 128 }, { 128, 128, 128, 128 } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coloured(c.style, c.in), c.expected);
    }
}

TEST(IconStyleFilter, TransparencyScalesEveryByte)
{
    struct Case {
        char const* name;
        double transparency;
        Bytes in;
        Bytes expected;
    };
    // At one half, 1 becomes 0.5 and then 1, 3 becomes 1.5 and then 2, and 255 becomes 127.5 and
    // then 128. The five-byte inputs show that the tail is scaled too.
    for (auto const& c : std::vector<Case> {
             { "0.8 of white", 0.8, { 255, 255, 255, 255 }, { 51, 51, 51, 51 } },
             { "none", 0, { 255, 7, 3, 255, 1 }, { 255, 7, 3, 255, 1 } },
             { "half rounds halves up", 0.5, { 1, 3, 255, 254, 0 }, { 1, 2, 128, 127, 0 } },
             { "empty", 0.4, {}, {} },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(faded(IconStyle::make(Base::original, IconStyle::defaultTint, 0, c.transparency), c.in), c.expected);
    }
}

TEST(IconStyleFilter, FastFormMatchesThePlainStepsOnRandomPixels)
{
    std::mt19937 random(20261216);
    // Premultiplied pixels mostly, with some colour bytes above alpha, clear
    // pixels and runs of one value, in buffers whose tails are not whole pixels.
    Bytes pixels;
    for (int i = 0; i < 60000; ++i) {
        std::uint8_t const a = (i % 11 == 0) ? 0 : (i % 7 == 0 ? 255 : static_cast<std::uint8_t>(random()));
        bool const wild = i % 13 == 0;
        // Taking the remainder by alpha + 1 draws from 0 up to alpha itself, so the pixel is
        // validly premultiplied. Wild pixels take any byte instead, even where alpha is 0.
        auto const channel = [&] { return static_cast<std::uint8_t>(wild ? random() : (a == 0 ? 0 : random() % (a + 1u))); };
        std::uint8_t const r = channel(), g = channel(), b = channel();
        int const run = (i % 17 == 0) ? 20 : 1;
        for (int k = 0; k < run; ++k)
            pixels.insert(pixels.end(), { r, g, b, a });
    }
    for (std::size_t extra : { 0, 1, 2, 3 }) {
        // Cuts 4, 7, 10 or 13 bytes from a whole number of pixels, which leaves tails of 0, 1, 2
        // and 3 bytes.
        Bytes in(pixels.begin(), pixels.end() - static_cast<std::ptrdiff_t>(extra * 3 + 4));
        for (auto const& style : styleTable()) {
            SCOPED_TRACE(style.key() + " less " + std::to_string(extra));
            Bytes expected = in;
            plainColour(style, expected);
            EXPECT_TRUE(coloured(style, in) == expected);
            Bytes fadedExpected = in;
            plainTransparency(style, fadedExpected);
            EXPECT_TRUE(faded(style, in) == fadedExpected);
        }
    }
}

TEST(IconStyleFilter, EveryTransparencyStepMatchesThePlainScaling)
{
    Bytes all(256);
    for (int v = 0; v < 256; ++v)
        all[v] = static_cast<std::uint8_t>(v);
    // Steps of 0.0001 from 0 to 0.8, each over all 256 byte values, so a rounding difference at a
    // single step is caught.
    for (int step = 0; step <= 8000; ++step) {
        auto const style = IconStyle::make(Base::original, IconStyle::defaultTint, 0, step / 10000.0);
        Bytes expected = all;
        plainTransparency(style, expected);
        ASSERT_EQ(faded(style, all), expected) << step;
    }
}

TEST(IconStyleFilter, OutputStaysPremultiplied)
{
    Bytes in;
    for (int a = 1; a < 256; a += 3) {
        // The three colour bytes are v, a - v and a, none above alpha, so the input starts out
        // premultiplied.
        for (int v : { 0, a / 2, a })
            in.insert(in.end(), { std::uint8_t(v), std::uint8_t(a - v), std::uint8_t(a), std::uint8_t(a) });
    }
    for (auto const& style : styleTable()) {
        SCOPED_TRACE(style.key());
        Bytes out = coloured(style, in);
        IconStyleFilter::applyTransparency(style, out);
        for (std::size_t i = 0; i < out.size(); i += 4) {
            // The colour step must not touch alpha, so the final alpha equals the input alpha put
            // through transparency alone.
            EXPECT_EQ(out[i + 3], faded(style, Bytes { in[i + 3] })[0]);
            EXPECT_LE(std::max({ out[i], out[i + 1], out[i + 2] }), out[i + 3]);
        }
    }
}
