#pragma once

#include "Platform/Geometry.hpp"

#include <cstdint>

namespace tavras {

// How large one pixel of a scene picture is drawn so that the picture covers
// a view, on whole device pixels where that enlarges it by at most 10 %, and
// where the scaled picture sits: centred across, standing on the bottom edge.
struct PictureFill {
    // Points per picture pixel.
    double pixelSize = 1;
    platform::Rect frame {};

    PictureFill() = default;
    PictureFill(std::int64_t pictureWidth, std::int64_t pictureHeight, platform::Size size, double backingScale);

    bool operator==(PictureFill const&) const = default;
};

}
