/*
 * Works out two rectangles: frame centres the panel on the tile, moves it one gap off and clamps
 * it to the screen, and reach then stretches from the tile to that panel.
 */
#include "TavraKit/PreviewPlacement.hpp"

namespace tavras::PreviewPlacement {

namespace {

double keptWithin(double value, double lower, double upper)
{
    if (value < lower)
        value = lower;
    // Tested last so that the upper bound wins when the bounds cross.
    if (value > upper)
        value = upper;
    return value;
}

}

DockRect frame(double width, double height, DockRect anchor, DockOrientation edge, DockRect screen, double gap)
{
    double x = 0;
    // Only the side edges keep this y; the bottom case replaces it.
    double y = anchor.midY() - height / 2;
    switch (edge) {
    case DockOrientation::bottom:
        x = anchor.midX() - width / 2;
        y = anchor.maxY() + gap;
        break;
    case DockOrientation::left:
        x = anchor.maxX() + gap;
        break;
    case DockOrientation::right:
        x = anchor.minX - gap - width;
        break;
    }
    x = keptWithin(x, screen.minX + gap, screen.maxX() - width - gap);
    y = keptWithin(y, screen.minY + gap, screen.maxY() - height - gap);
    return { x, y, width, height };
}

DockRect reach(DockRect panel, DockRect anchor, DockOrientation edge)
{
    switch (edge) {
    case DockOrientation::bottom:
        // With a tile at y 0 to 60, gap 8 and panel height 150, this spans 0 to 218.
        return { panel.minX, anchor.minY, panel.width, panel.maxY() - anchor.minY };
    case DockOrientation::left:
        return { anchor.minX, panel.minY, panel.maxX() - anchor.minX, panel.height };
    case DockOrientation::right:
        return { panel.minX, panel.minY, anchor.maxX() - panel.minX, panel.height };
    }
    return panel;
}

}
