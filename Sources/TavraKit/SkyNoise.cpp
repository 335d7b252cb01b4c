/*
 * Hashes whole-number lattice points together with a seed into fixed fractions, then blends the
 * four around a point, so equal inputs give equal noise.
 */
#include "TavraKit/SkyNoise.hpp"

#include "TavraKit/SkyComposer.hpp"

#include <cmath>

namespace tavras::SkyNoise {

static double lattice(std::int64_t i, std::int64_t j, std::uint64_t seed)
{
    // Unsigned arithmetic lets negative indices and large products wrap instead of overflowing.
    std::uint64_t const k = static_cast<std::uint64_t>(i) * 0x27D4EB2F165667C5ULL + static_cast<std::uint64_t>(j) * 0x165667B19E3779F9ULL + seed * 0x9E3779B97F4A7C15ULL;
    std::uint64_t const z = (k ^ (k >> 29)) * 0xBF58476D1CE4E5B9ULL;
    // Keeping 53 bits makes the conversion exact and the result less than 1.
    return static_cast<double>((z ^ (z >> 32)) >> 11) * 0x1.0p-53;
}

double value(double x, double y, std::uint64_t seed)
{
    double const x0 = std::floor(x);
    double const y0 = std::floor(y);
    std::int64_t const i = SkyComposer::pixel(x0);
    std::int64_t const j = SkyComposer::pixel(y0);
    double const a = lattice(i, j, seed);
    double const b = lattice(i + 1, j, seed);
    double const c = lattice(i, j + 1, seed);
    double const d = lattice(i + 1, j + 1, seed);
    double const tx = x - x0;
    double const ty = y - y0;
    // The slope is zero at both ends, so neighbouring cells join smoothly; tx 0.25 gives 0.15625.
    double const sx = (tx * tx) * (3 - 2 * tx);
    double const sy = (ty * ty) * (3 - 2 * ty);
    double const top = a + (b - a) * sx;
    double const bottom = c + (d - c) * sx;
    return top * (1 - sy) + bottom * sy;
}

}
