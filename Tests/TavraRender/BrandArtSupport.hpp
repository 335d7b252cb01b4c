/*
 * Finds the smallest rectangle around an image's visible pixels, so tests can check where a
 * drawing lies.
 */
#pragma once

#include "Platform/Geometry.hpp"
#include "Platform/Image.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace tavras::test {

// The pixel box (x, y from the top) whose alpha is above `threshold`.
inline std::optional<platform::Rect> inkBox(platform::Image const& image, int threshold = 0)
{
    // Starts inside out, so the first hit sets all four sides and an untouched maxX of -1 means no
    // ink.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixel(x, y)[3] > threshold) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0)
        return std::nullopt;
    // Both ends are included: columns 3 to 5 are 3 wide.
    return platform::Rect { static_cast<double>(minX), static_cast<double>(minY), static_cast<double>(maxX - minX + 1),
        static_cast<double>(maxY - minY + 1) };
}

}
