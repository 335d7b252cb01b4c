#pragma once

#include "TavraKit/RGBAColor.hpp"

#include <cstdint>
#include <vector>

namespace tavras {

// The picture of all pixel art: straight RGBA, row-major, row 0 on top.
// Every write follows one rule: alpha 0 writes nothing, points outside are
// skipped, alpha 255 replaces and anything else blends over the pixel.
struct PixelCanvas {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<RGBAColor> pixels;

    PixelCanvas() = default;
    PixelCanvas(std::int64_t width, std::int64_t height, RGBAColor fill);

    bool contains(std::int64_t x, std::int64_t y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    RGBAColor operator()(std::int64_t x, std::int64_t y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    void paint(RGBAColor color, std::int64_t x, std::int64_t y);
    void fillRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, RGBAColor color);
    void fillCircle(double centerX, double centerY, double radius, RGBAColor color);
    void draw(PixelCanvas const& source, std::int64_t x, std::int64_t y, bool flippedHorizontally = false);
    // Nearest neighbour: every pixel becomes a factor × factor block.
    PixelCanvas scaled(std::int64_t factor) const;
    // r·a/255, g·a/255, b·a/255 (truncating), a; pixel after pixel.
    std::vector<std::uint8_t> premultipliedRGBABytes() const;

    bool operator==(PixelCanvas const&) const = default;
};

}
