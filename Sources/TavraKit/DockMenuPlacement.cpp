/*
 * Puts the menu on the tile's inner side, centred along the Dock.
 */
#include "TavraKit/DockMenuPlacement.hpp"

namespace tavras::DockMenuPlacement {

platform::Point topLeft(DockRect const& tile, double width, double height, DockOrientation edge)
{
    switch (edge) {
    case DockOrientation::left:
        // With y up, the top lies half a menu above the tile's middle: a tile from 100 to 140 and
        // a menu 200 high give 220.
        return { tile.minX + tile.width + gap, tile.minY + tile.height / 2 + height / 2 };
    case DockOrientation::right:
        return { tile.minX - gap - width, tile.minY + tile.height / 2 + height / 2 };
    case DockOrientation::bottom:
        break;
    }
    return { tile.minX + tile.width / 2 - width / 2, tile.minY + tile.height + gap + height };
}

}
