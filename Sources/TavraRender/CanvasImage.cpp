/*
 * Turns a canvas into a platform image, checking both dimensions first so that an empty canvas
 * yields null.
 */
#include "TavraRender/CanvasImage.hpp"

#include "TavraKit/PixelCanvas.hpp"

namespace tavras {

platform::ImageHandle makeCGImage(PixelCanvas const& canvas)
{
    if (canvas.width <= 0 || canvas.height <= 0)
        return nullptr;
    return platform::Image::make(static_cast<int>(canvas.width), static_cast<int>(canvas.height), canvas.premultipliedRGBABytes());
}

}
