/*
 * Works out the steps of a glide and the body inside the zone's outline, from the arguments alone.
 */
#include "TavraKit/Moments/DropGlide.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::DropGlide {

std::vector<DockRect> frames(DockRect const& from, DockRect const& to, int steps)
{
    int const n = std::max(steps, 1);
    std::vector<DockRect> result;
    result.reserve(static_cast<std::size_t>(n));
    auto const along = [](double a, double b, double share) { return a + (b - a) * share; };
    for (int k = 1; k < n; ++k) {
        // With 4 steps the shares are 0.25, 0.5 and 0.75.
        double const share = static_cast<double>(k) / n;
        result.push_back({ along(from.minX, to.minX, share), along(from.minY, to.minY, share), along(from.width, to.width, share),
            along(from.height, to.height, share) });
    }
    // Added as given, not interpolated, so rounding cannot leave the last frame slightly off.
    result.push_back(to);
    return result;
}

double shoulder(double grown, double full)
{
    // The upper limit is applied last, so a full shoulder below 0.01 wins.
    return std::min(std::max(grown, 0.01), full);
}

DockRect frame(DockRect const& outlineBounds, double restHeight, double shoulder)
{
    double s = outlineBounds.height - restHeight;
    // Written as a negation so that a NaN difference also becomes 0.01.
    if (!(s >= 0.01))
        s = 0.01;
    s = std::min(s, shoulder);
    // At half the width the body shrinks to nothing instead of turning inside out.
    double const inset = std::min(s, outlineBounds.width / 2);
    return { outlineBounds.minX + inset, outlineBounds.minY, outlineBounds.width - 2 * inset, outlineBounds.height };
}

}
