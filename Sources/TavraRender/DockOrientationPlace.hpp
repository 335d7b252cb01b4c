#pragma once

#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

namespace tavras {

namespace platform {
class Layer;
}

// Stands art drawn for a bottom Dock along the given edge: the layer's
// bounds take the rectangle's size (swapped for a side edge), its centre the
// rectangle's centre, and a side edge turns it a quarter (left clockwise,
// right counter-clockwise).
void place(DockOrientation orientation, platform::Layer& layer, DockRect rect);

}
