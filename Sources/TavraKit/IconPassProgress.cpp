/*
 * Bounds a progress count and words it for display.
 */
#include "TavraKit/IconPassProgress.hpp"

#include <algorithm>

namespace tavras {

IconPassProgress IconPassProgress::make(std::int64_t done, std::int64_t total)
{
    total = std::max<std::int64_t>(total, 0);
    // With a total of 5, a done of 7 becomes 5 and -2 becomes 0.
    return { std::max<std::int64_t>(std::min(done, total), 0), total };
}

double IconPassProgress::fraction() const
{
    return total == 0 ? 0 : static_cast<double>(done) / static_cast<double>(total);
}

std::string IconPassProgress::label() const
{
    return "Updating app icons\u2026 " + std::to_string(done) + " of " + std::to_string(total);
}

}
