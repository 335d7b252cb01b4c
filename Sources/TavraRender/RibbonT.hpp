#pragma once

#include "Platform/DrawingContext.hpp"
#include "Platform/Path.hpp"

#include <cstdint>
#include <vector>

// The brand letter: one thick ribbon with round ends along a centre line,
// filled with a two-colour gradient.
namespace tavras::RibbonT {

// The centre line in a 100-unit design square whose y axis points down;
// built once and never changed.
platform::Path const& spine();
inline constexpr double strokeWidth = 13.0;

// The ribbon as the icon art strokes it.
platform::StrokeStyle ribbonStroke(double width = strokeWidth);

struct Colourway {
    // 0xRRGGBB values.
    std::vector<std::uint32_t> stroke;
    std::vector<std::uint32_t> background;
    std::uint32_t edge = 0;

    bool operator==(Colourway const&) const = default;
};

Colourway const& colourway(bool dark);
platform::GraphicsColor color(std::uint32_t rgb);
// The colours evenly spaced from 0 to 1, opaque sRGB.
std::vector<platform::GradientStop> gradient(std::vector<std::uint32_t> const& colours);

}
