/*
 * Copies a pixel rectangle out of an image row by row, after rounding it outward to whole pixels
 * and clipping it to the image.
 */
#include "TavraRender/CroppedImage.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavras {

platform::ImageHandle croppedCopy(platform::Image const& image, platform::Rect rect)
{
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
        return nullptr;
    // With x 2.3 and width 1.5 the edges 2.3 and 3.8 become 2 and 4, so two columns are copied.
    double const left = std::max(std::floor(std::min(rect.minX(), rect.maxX())), 0.0);
    double const top = std::max(std::floor(std::min(rect.minY(), rect.maxY())), 0.0);
    double const right = std::min(std::ceil(std::max(rect.minX(), rect.maxX())), static_cast<double>(image.width));
    double const bottom = std::min(std::ceil(std::max(rect.minY(), rect.maxY())), static_cast<double>(image.height));
    // A rectangle wholly outside the image ends up with right at or below left and stops here,
    // before any size is cast or allocated.
    if (!(right - left >= 1) || !(bottom - top >= 1))
        return nullptr;

    auto const x = static_cast<int>(left);
    auto const y = static_cast<int>(top);
    auto const width = static_cast<int>(right - left);
    auto const height = static_cast<int>(bottom - top);
    std::size_t const rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bytes(rowBytes * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        std::memcpy(bytes.data() + (static_cast<std::size_t>(row) * rowBytes), image.pixel(x, y + row), rowBytes);
    return platform::Image::make(width, height, std::move(bytes), image.scale);
}

}
