#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Turns any picture into 32 × 32 pixel art. Pictures are RGBA bytes, rows
// top to bottom without gaps; sources are premultiplied by alpha.
namespace tavras::PixelArt {

inline constexpr std::int64_t grid = 32;
// Pixels taken by the subject's longer side; the rest is margin.
inline constexpr std::int64_t content = 26;
inline constexpr std::int64_t paletteSize = 14;

using Bytes = std::vector<std::uint8_t>;
// Straight red, green and blue on a 0...255 scale.
using Colour = std::array<double, 3>;

// The subject cropped to its visible part and fitted into the grid with a
// margin, area-averaged; nothing when the source is unusable.
std::optional<Bytes> downsample(Bytes const& source, std::int64_t width, std::int64_t height);
// Palette-reduced, fully opaque or transparent, with a dark outline. A grid
// of any other length than 32 × 32 × 4 bytes is left untouched.
void finish(Bytes& grid);
bool isSane(Bytes const& grid);
// n × n pixels by nearest neighbour; empty for n < 1 or a wrong grid.
Bytes upscale(Bytes const& grid, std::int64_t side);

// Pixel index to its palette colour, at most `size` distinct colours.
std::map<std::int64_t, Colour> medianCut(std::map<std::int64_t, Colour> const& colours, std::int64_t size);

}
