/*
 * Translates each media fit into the layer gravity of the same behaviour.
 */
#pragma once

#include "Platform/Layers/Layer.hpp"
#include "TavraKit/MediaReference.hpp"

namespace tavras {

// The layer contents gravity that shows a picture with this fit.
constexpr platform::ContentsGravity contentsGravity(MediaFit fit)
{
    switch (fit) {
    case MediaFit::fill:
        return platform::ContentsGravity::resizeAspectFill;
    case MediaFit::fit:
        return platform::ContentsGravity::resizeAspect;
    case MediaFit::stretch:
        return platform::ContentsGravity::resize;
    case MediaFit::center:
        return platform::ContentsGravity::center;
    }
    // Reached only by a value outside the four cases above, which is then shown like
    // MediaFit::fill.
    return platform::ContentsGravity::resizeAspectFill;
}

}
