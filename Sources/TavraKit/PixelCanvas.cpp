/*
 * Draws into a rectangular pixel buffer and derives pictures from it. The shape-drawing methods
 * clip to the canvas first, so their inner loops index rows without further checks; paint tests
 * its single point instead. Colours reach the buffer through write or, in fillRect, through an
 * alpha test made once for the whole rectangle, with blend doing the mixing. The constructor and
 * scaled both size the buffer through pixelCount, so it holds exactly width × height pixels.
 */
#include "TavraKit/PixelCanvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace tavras {

namespace {

// The cast needs a result within 0 to 255. blend keeps to that, as it passes weighted means of two
// bytes or an alpha of at most 255.
inline std::uint8_t roundedByte(double value)
{
    return static_cast<std::uint8_t>(std::round(value));
}

// Weights each channel by its own alpha, then divides by the resulting alpha to get a straight
// colour again. Source 255 with alpha 128 over an opaque 0 gives 255 · 128/255 = 128; over a fully
// transparent pixel the source channel comes back unchanged.
inline RGBAColor blend(RGBAColor source, RGBAColor destination)
{
    double const sa = source.a / 255.0;
    double const da = destination.a / 255.0;
    double const inv = 1 - sa;
    double const outA = da * inv + sa;
    // Two fully transparent inputs would divide 0 by 0 below.
    if (!(outA > 0))
        return RGBAColor::clear;
    auto channel = [&](std::uint8_t s, std::uint8_t d) { return roundedByte(((d * da) * inv + s * sa) / outA); };
    return { channel(source.r, destination.r), channel(source.g, destination.g), channel(source.b, destination.b), roundedByte(outA * 255) };
}

// The number of pixels of a width × height canvas, refused when it or the
// canvas's byte count leaves the 64-bit range instead of wrapping round to a
// small allocation that later writes would overrun.
std::size_t pixelCount(std::int64_t width, std::int64_t height)
{
    std::int64_t count = 0;
    std::int64_t bytes = 0;
    if (__builtin_mul_overflow(width, height, &count) || __builtin_mul_overflow(count, std::int64_t { sizeof(RGBAColor) }, &bytes))
        throw std::length_error("A pixel canvas of " + std::to_string(width) + " × " + std::to_string(height) + " pixels is too large");
    return static_cast<std::size_t>(count);
}

// Clipping bounds from a position and a size whose sum may leave the range.
inline std::int64_t saturatingSum(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // A sum can overflow only when both parts have the same sign, so the sign of b tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

inline void write(RGBAColor& pixel, RGBAColor color)
{
    if (color.a == 255)
        pixel = color;
    else if (color.a != 0)
        pixel = blend(color, pixel);
}

}

// Negative sizes become 0. The buffer is sized from this->width and this->height because the
// parameters of the same name still hold the unclamped values.
PixelCanvas::PixelCanvas(std::int64_t width, std::int64_t height, RGBAColor fill)
    : width(std::max<std::int64_t>(width, 0))
    , height(std::max<std::int64_t>(height, 0))
    , pixels(pixelCount(this->width, this->height), fill)
{
}

void PixelCanvas::paint(RGBAColor color, std::int64_t x, std::int64_t y)
{
    // Without the bounds check, x == width could land on the first pixel of the next row.
    if (color.a == 0 || !contains(x, y))
        return;
    write(pixels[static_cast<std::size_t>(y * width + x)], color);
}

void PixelCanvas::fillRect(std::int64_t x, std::int64_t y, std::int64_t rectWidth, std::int64_t rectHeight, RGBAColor color)
{
    // The ranges are half-open: x -3 with a width of 5 covers columns 0 and 1. A zero or negative
    // size leaves x0 >= x1 and draws nothing.
    std::int64_t const x0 = std::max<std::int64_t>(x, 0);
    std::int64_t const x1 = std::min(saturatingSum(x, rectWidth), width);
    std::int64_t const y0 = std::max<std::int64_t>(y, 0);
    std::int64_t const y1 = std::min(saturatingSum(y, rectHeight), height);
    if (x0 >= x1 || y0 >= y1 || color.a == 0)
        return;
    for (std::int64_t row = y0; row < y1; ++row) {
        RGBAColor* line = pixels.data() + row * width;
        if (color.a == 255) {
            std::fill(line + x0, line + x1, color);
        } else {
            for (std::int64_t column = x0; column < x1; ++column)
                line[column] = blend(color, line[column]);
        }
    }
}

void PixelCanvas::fillCircle(double centerX, double centerY, double radius, RGBAColor color)
{
    // A NaN would pass the range comparison below and reach the integer casts, which are undefined
    // for it.
    if (color.a == 0 || !std::isfinite(centerX) || !std::isfinite(centerY) || !std::isfinite(radius))
        return;
    // Candidates outside the canvas are skipped anyway, so the range is
    // clipped first; that also keeps huge radii from looping for nothing.
    double const firstColumn = std::max(std::floor(centerX - radius), 0.0);
    double const lastColumn = std::min(std::ceil(centerX + radius), static_cast<double>(width) - 1);
    double const firstRow = std::max(std::floor(centerY - radius), 0.0);
    double const lastRow = std::min(std::ceil(centerY + radius), static_cast<double>(height) - 1);
    if (firstColumn > lastColumn || firstRow > lastRow)
        return;
    double const radiusSquared = radius * radius;
    for (auto y = static_cast<std::int64_t>(firstRow); y <= static_cast<std::int64_t>(lastRow); ++y) {
        // Distances are taken from pixel centres. Centre (2, 2) with radius 1 tests columns 1 to
        // 3; columns 1 and 2 have dx ±0.5 and can be painted, column 3 has dx 1.5 and stays out.
        double const dy = y + 0.5 - centerY;
        RGBAColor* line = pixels.data() + y * width;
        for (auto x = static_cast<std::int64_t>(firstColumn); x <= static_cast<std::int64_t>(lastColumn); ++x) {
            double const dx = x + 0.5 - centerX;
            if (dx * dx + dy * dy <= radiusSquared)
                write(line[x], color);
        }
    }
}

void PixelCanvas::draw(PixelCanvas const& source, std::int64_t x, std::int64_t y, bool flippedHorizontally)
{
    // Far outside on either side (which also keeps -x and width - x in range).
    if (x <= -source.width || y <= -source.height || x >= width || y >= height)
        return;
    std::int64_t const firstRow = std::max<std::int64_t>(0, -y);
    std::int64_t const lastRow = std::min(source.height, height - y);
    // With x -2 the copy starts at source column 2, which lands on canvas column 0.
    std::int64_t const firstColumn = std::max<std::int64_t>(0, -x);
    std::int64_t const lastColumn = std::min(source.width, width - x);
    // A source without rows or columns can pass the first test at a positive offset and ends here.
    if (firstRow >= lastRow || firstColumn >= lastColumn)
        return;
    for (std::int64_t i = firstRow; i < lastRow; ++i) {
        RGBAColor const* from = source.pixels.data() + i * source.width;
        RGBAColor* to = pixels.data() + (y + i) * width + x;
        if (flippedHorizontally) {
            for (std::int64_t j = firstColumn; j < lastColumn; ++j)
                write(to[j], from[source.width - 1 - j]);
        } else {
            for (std::int64_t j = firstColumn; j < lastColumn; ++j)
                write(to[j], from[j]);
        }
    }
}

PixelCanvas PixelCanvas::scaled(std::int64_t factor) const
{
    // Factors below 2, zero and negative ones included, give an unchanged copy.
    if (factor < 2)
        return *this;
    PixelCanvas result;
    if (__builtin_mul_overflow(width, factor, &result.width) || __builtin_mul_overflow(height, factor, &result.height))
        throw std::length_error("A pixel canvas of " + std::to_string(width) + " × " + std::to_string(height) + " pixels scaled by " + std::to_string(factor) + " is too large");
    result.pixels.resize(pixelCount(result.width, result.height));
    // Without pixels there is nothing to copy, however many rows there are.
    if (result.pixels.empty())
        return result;
    auto const rowBytes = static_cast<std::size_t>(result.width) * sizeof(RGBAColor);
    for (std::int64_t y = 0; y < height; ++y) {
        RGBAColor const* from = pixels.data() + y * width;
        // Source row y starts at row y × factor of the result. That row is filled block by block
        // and then copied factor - 1 times; memcpy requires RGBAColor to stay trivially copyable.
        RGBAColor* first = result.pixels.data() + y * factor * result.width;
        for (std::int64_t x = 0; x < width; ++x)
            std::fill_n(first + x * factor, factor, from[x]);
        for (std::int64_t copy = 1; copy < factor; ++copy)
            std::memcpy(first + copy * result.width, first, rowBytes);
    }
    return result;
}

std::vector<std::uint8_t> PixelCanvas::premultipliedRGBABytes() const
{
    std::vector<std::uint8_t> bytes(pixels.size() * 4);
    std::uint8_t* out = bytes.data();
    for (RGBAColor const pixel : pixels) {
        // Integer division rounds down: 200 at alpha 128 gives 25600 / 255 = 100.
        out[0] = static_cast<std::uint8_t>(pixel.r * pixel.a / 255);
        out[1] = static_cast<std::uint8_t>(pixel.g * pixel.a / 255);
        out[2] = static_cast<std::uint8_t>(pixel.b * pixel.a / 255);
        out[3] = pixel.a;
        out += 4;
    }
    return bytes;
}

}
