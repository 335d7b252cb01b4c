#pragma once

#include <array>
#include <cstdint>

// Deterministic building blocks for soft pixel art: seeded value noise and
// the ordered-dither matrix. Nothing here draws from a generator.
namespace tavras::SkyNoise {

// Row by row; the entry of pixel (x, y) is at (y mod 4) × 4 + (x mod 4).
inline constexpr std::array<double, 16> bayerMatrix { 0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5 };

// Smooth two-dimensional noise in 0..<1, equal to the lattice hash at
// whole coordinates.
double value(double x, double y, std::uint64_t seed);

}
