/*
 * Counts the dark rows from the top and from the bottom, and accepts them as bars only when both
 * are thick enough and nearly equal.
 */
#include "TavraKit/Moments/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::Letterbox {

std::optional<Rows> picture(std::vector<double> const& rowBrightness)
{
    if (rowBrightness.empty())
        return std::nullopt;
    auto const dark = [](double brightness) { return brightness <= darkest; };
    auto const firstBright = std::find_if_not(rowBrightness.begin(), rowBrightness.end(), dark);
    // An entirely dark picture has no band to report. Past this point the count from the bottom
    // also stops at a bright row.
    if (firstBright == rowBrightness.end())
        return std::nullopt;
    auto const top = static_cast<std::size_t>(firstBright - rowBrightness.begin());
    auto const bottom = static_cast<std::size_t>(std::find_if_not(rowBrightness.rbegin(), rowBrightness.rend(), dark) - rowBrightness.rbegin());
    double const rows = static_cast<double>(rowBrightness.size());
    if (static_cast<double>(std::min(top, bottom)) / rows < minimumBar)
        return std::nullopt;
    // Of 100 rows, bars of 12 and 12 give rows 12 up to 88, while 12 and 16 differ by 0.04 and are
    // refused.
    if (std::abs(static_cast<double>(top) - static_cast<double>(bottom)) / rows > symmetry)
        return std::nullopt;
    return Rows { top, rowBrightness.size() - bottom };
}

}
