/*
 * Sizes the open drop zone and finds which of its tiles the pointer is over.
 */
#include "TavraKit/Moments/DropZoneLayout.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::DropZoneLayout {

DockRect frame(DropAnchor const& anchor, int targets)
{
    double const n = std::max(targets, 1);
    // Three tiles need 3 * 116 + 2 * 10 + 2 * 14 = 396; one needs 144, which under an icon is
    // raised to 220.
    double const tiles = n * minTileWidth + (n - 1) * spacing + 2 * padding;
    double const wanted = anchor.notch ? std::max(tiles, anchor.notch->width + 2 * besideNotch) : std::max(tiles, 220.0);
    double const height = anchor.headerHeight() + tileHeight + padding;
    double const width = std::min(wanted, anchor.display.width - 2 * margin);
    double x = anchor.target.midX() - width / 2;
    x = std::max(x, anchor.display.minX + margin);
    x = std::min(x, anchor.display.maxX() - margin - width);
    return { x, anchor.top - height, width, height };
}

std::optional<int> target(double x, DockRect const& zone, int count)
{
    if (count < 1 || zone.width <= 2 * padding || x < zone.minX || x >= zone.maxX())
        return std::nullopt;
    // Tiles share the width between the paddings equally. In a zone 396 wide with 3 tiles, 140
    // from the left gives 3 * 126 / 368, so tile 1.
    auto const index = static_cast<int>(std::floor(count * (x - zone.minX - padding) / (zone.width - 2 * padding)));
    // The left padding gives a negative index and the right one an index past the end.
    return std::clamp(index, 0, count - 1);
}

}
