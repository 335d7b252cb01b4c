#pragma once

#include "TavraKit/DockOrientation.hpp"

namespace tavras {

// The plain rectangle of the app's geometry: screen points, origin at the
// bottom-left of the main display, y up.
struct DockRect {
    double minX = 0;
    double minY = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return minX + width; }
    double maxY() const { return minY + height; }
    double midX() const { return minX + width * 0.5; }
    double midY() const { return minY + height * 0.5; }
    // Strictly: rectangles that only touch do not overlap.
    bool overlaps(DockRect const& other) const
    {
        return minX < other.maxX() && other.minX < maxX() && minY < other.maxY() && other.minY < maxY();
    }

    // This rectangle with the part taken by a Dock strip at `edge` cut away;
    // only the strip's inner edge counts.
    DockRect less(DockRect strip, DockOrientation edge) const;

    bool operator==(DockRect const&) const = default;
};

}
