#pragma once

#include "Platform/Image.hpp"

namespace tavras {

struct PixelCanvas;

// The canvas as a premultiplied sRGB picture of the same pixels; none for an
// empty canvas.
platform::ImageHandle makeCGImage(PixelCanvas const& canvas);

}
