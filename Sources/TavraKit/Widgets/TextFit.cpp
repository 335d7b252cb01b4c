/*
 * Scales a line's point size down to a width, but never below a floor.
 */
#include "TavraKit/Widgets/TextFit.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::TextFit {

Fit fit(double width, double pointSize, double available, double minimumScale)
{
    if (width > available && width > 0 && available > 0) {
        double const fitted = std::floor(pointSize * available / width);
        double const least = pointSize * std::clamp(minimumScale, 0.0, 1.0);
        double const points = fitted <= least ? least : fitted;
        return { points, points * width / pointSize > available };
    }
    return { pointSize, width > available };
}

}
