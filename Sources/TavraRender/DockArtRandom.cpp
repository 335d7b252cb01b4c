/*
 * Turns the output of a seeded generator into reals, bounded integers and coin flips.
 */
#include "TavraRender/DockArtRandom.hpp"

#include <random>

namespace tavras {

std::shared_ptr<DockArtRandom> DockArtRandom::live()
{
    std::random_device device;
    return seeded((static_cast<std::uint64_t>(device()) << 32) | device());
}

double SeededDraws::real(SeededRandom& random, double lower, double upper)
{
    constexpr std::uint64_t top = std::uint64_t { 1 } << 53;
    std::uint64_t const v = random.next(top + 1);
    // Returning upper itself for the top draw keeps that end free of rounding; a draw of 2^52
    // gives the midpoint.
    return v == top ? upper : lower + ((upper - lower) * static_cast<double>(v) * 0x1.0p-53);
}

int SeededDraws::below(SeededRandom& random, int n)
{
    return n > 0 ? static_cast<int>(random.next(static_cast<std::uint64_t>(n))) : 0;
}

bool SeededDraws::coin(SeededRandom& random)
{
    return ((random.next() >> 17) & 1) == 0;
}

}
