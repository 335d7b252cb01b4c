/*
 * Scales a scene picture to cover a view, working in device pixels and returning points.
 */
#include "TavraKit/PictureFill.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

PictureFill::PictureFill(std::int64_t pictureWidth, std::int64_t pictureHeight, platform::Size size, double backingScale)
{
    // Written as negations so that NaN sizes also keep the defaults.
    if (pictureWidth <= 0 || pictureHeight <= 0 || !(size.width > 0) || !(size.height > 0))
        return;
    double s = std::max(1.0, backingScale);
    double fx = s * size.width / static_cast<double>(pictureWidth);
    double fy = s * size.height / static_cast<double>(pictureHeight);
    double f = fx > fy ? fx : fy;
    // A factor of 2.8 becomes 3, within 3.08; 2.5 stays, because 3 exceeds 2.75.
    if (std::ceil(f) <= 1.1 * f)
        f = std::ceil(f);
    pixelSize = f / s;
    double width = pixelSize * static_cast<double>(pictureWidth);
    double height = pixelSize * static_cast<double>(pictureHeight);
    frame = { std::floor((size.width - width) * 0.5 * s) / s, 0, width, height };
}

}
