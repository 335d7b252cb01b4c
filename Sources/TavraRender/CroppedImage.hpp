#pragma once

#include "Platform/Geometry.hpp"
#include "Platform/Image.hpp"

namespace tavras {

// One rectangle of a picture, pixel for pixel, as a new picture. The
// rectangle is in pixels from the top-left corner; fractions widen it to
// whole pixels and it is clipped to the picture. Nothing when no pixel is left.
platform::ImageHandle croppedCopy(platform::Image const& image, platform::Rect rect);

}
