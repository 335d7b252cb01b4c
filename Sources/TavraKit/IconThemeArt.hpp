#pragma once

#include "TavraKit/IconArtCanvas.hpp"
#include "TavraKit/IconStyle.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace tavras::IconThemeArt {

using Point = std::pair<double, double>;

// Repaints a side × side premultiplied bitmap in one of the drawn looks.
// Any other base, a side below 8, a buffer of another length or an icon
// without a shape leaves the bytes as they are.
void apply(IconStyle::Base base, std::span<std::uint8_t> bytes, int side);

void frost(Canvas& canvas, Shape const& shape);
void neon(Canvas& canvas, Shape const& shape);
void ink(Canvas& canvas, Shape const& shape);
void blossom(Canvas& canvas, Shape const& shape);
void glow(Canvas& canvas, Shape const& shape);
void autumn(Canvas& canvas, Shape const& shape);

// The motifs. The snow cap paints its own layer and composites it with its shadow.
void snowCap(Canvas& canvas, Shape const& shape);
void drawFlower(Layer& layer, Point centre, double radius, double turn);
void drawPetal(Layer& layer, Point centre, double length, double angle);
void drawLeaf(Layer& layer, Point centre, double scale, double angle);

// In leaf units, y down: the tip up, the stem at the bottom.
std::array<Point, 23> const& mapleLeaf();

}
