#pragma once

#include <cstdint>
#include <span>
#include <vector>

// How alike two icon bitmaps of one size are, from the brightness pattern of
// their opaque pixels (premultiplied RGBA bytes, rows from the top), ignoring
// colour and transparency.
namespace tavras::IconLikeness {

inline constexpr int fewestPixels = 200;

// Pearson's correlation over the common length; 0 when either list is flat
// or empty.
double correlation(std::span<double const> x, std::span<double const> y);
// The whole-icon score in -1...1; 0 when no score can be given.
double correlation(std::span<std::uint8_t const> first, std::span<std::uint8_t const> second);
// The share of `of`'s drawn cells that `in` draws alike, in 0...1.
double sharedDrawing(std::span<std::uint8_t const> of, std::span<std::uint8_t const> in, int side, int cells, double alike);

}
