#pragma once

#include "TavraKit/DockRect.hpp"

namespace tavras {

// Where a details panel goes on the screen (y grows upwards).
namespace DetailsPlacement {

// Beside the card, its top level with the card's, on the right when it fits.
DockRect beside(DockRect const& card, double width, double height, DockRect const& screen, double gap);
// Centred one gap below the item.
DockRect below(DockRect const& item, double width, double height, DockRect const& screen, double gap);

}

}
