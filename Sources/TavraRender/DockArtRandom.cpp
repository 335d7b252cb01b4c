#include "TavraRender/DockArtRandom.hpp"

#include <random>

namespace tavras {

std::shared_ptr<DockArtRandom> DockArtRandom::live()
{
    std::random_device device;
    return seeded((static_cast<std::uint64_t>(device()) << 32) | device());
}

double DockArtRandom::in(double lower, double upper)
{
    // 2^53 + 1 outcomes reach both ends of the range.
    double const u = static_cast<double>(m_generator.next((std::uint64_t { 1 } << 53) + 1)) * 0x1.0p-53;
    return lower + (u * (upper - lower));
}

int DockArtRandom::below(int n)
{
    return n > 0 ? static_cast<int>(m_generator.next(static_cast<std::uint64_t>(n))) : 0;
}

}
