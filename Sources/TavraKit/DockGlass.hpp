#pragma once

#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

#include <vector>

namespace tavras {

// The glass plate behind a Dock row, in screen points (y up).
struct DockGlass {
    double minX = 0;
    double minY = 0;
    double width = 0;
    double height = 0;
    double cornerRadius = 0;
    DockOrientation orientation = DockOrientation::bottom;

    double maxX() const { return minX + width; }
    double maxY() const { return minY + height; }
    double length() const { return isVertical(orientation) ? height : width; }
    double thickness() const { return isVertical(orientation) ? width : height; }
    DockRect rect() const { return { minX, minY, width, height }; }

    // Grown along its length to cover every rectangle; its thickness stays.
    DockGlass stretched(std::vector<DockRect> const& over) const;

    bool operator==(DockGlass const&) const = default;
};

}
