/*
 * Computes one scale for both axes, then centres the scaled picture in the bounds.
 */
#include "TavraKit/PictureGravity.hpp"

#include <algorithm>

namespace tavras::PictureGravity {

DockRect frame(MediaFit fit, Size picture, DockRect bounds, double centerScale)
{
    // Keeps the divisions below from meeting zero.
    if (!(picture.width > 0) || !(picture.height > 0))
        return bounds;
    double scale = 1;
    switch (fit) {
    // A 100 by 50 picture in 200 by 200 gets scale 4 and overhangs by 100 on both sides.
    case MediaFit::fill: scale = std::max(bounds.width / picture.width, bounds.height / picture.height); break;
    case MediaFit::fit: scale = std::min(bounds.width / picture.width, bounds.height / picture.height); break;
    case MediaFit::center: scale = centerScale; break;
    case MediaFit::stretch: return bounds;
    }
    double const width = picture.width * scale;
    double const height = picture.height * scale;
    return { bounds.minX + (bounds.width - width) * 0.5, bounds.minY + (bounds.height - height) * 0.5, width, height };
}

}
