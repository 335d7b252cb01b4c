#pragma once

#include "TavraKit/DockRect.hpp"
#include "TavraKit/MediaReference.hpp"

namespace tavras::PictureGravity {

struct Size {
    double width = 0;
    double height = 0;
};

// Where a picture of the size lands inside the bounds for the fit, centred;
// `centerScale` is the scale of the fit `center`.
DockRect frame(MediaFit fit, Size picture, DockRect bounds, double centerScale);

}
