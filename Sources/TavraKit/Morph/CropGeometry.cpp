/*
 * Computes crop frames in unit coordinates, where both picture sides count as 1, so a pixel aspect
 * must be divided by the picture's own ratio before it can shape a frame.
 */
#include "TavraKit/Morph/CropGeometry.hpp"

#include <algorithm>

namespace tavras {

UnitRect CropGeometry::largest(std::optional<double> aspect, double pictureRatio)
{
    if (!aspect || !(*aspect > 0) || !(pictureRatio > 0))
        return UnitRect::whole;
    // A square on a 2:1 picture gives r = 0.5: width 0.5, full height, and x = 0.25 to centre it.
    double const r = *aspect / pictureRatio;
    double const width = r > 1 ? 1 : r;
    double const height = r > 1 ? 1 / r : 1;
    return { (1 - width) * 0.5, (1 - height) * 0.5, width, height };
}

UnitRect CropGeometry::dragged(UnitRect rect, CropHandle handle, double dx, double dy, std::optional<double> aspect, double pictureRatio)
{
    double const x = rect.x;
    double const y = rect.y;
    double const right = rect.maxX();
    double const bottom = rect.maxY();
    if (handle == CropHandle::body) {
        return { std::min(1 - rect.width, std::max(0.0, x + dx)), std::min(1 - rect.height, std::max(0.0, y + dy)), rect.width,
            rect.height };
    }
    bool const left = handle == CropHandle::topLeft || handle == CropHandle::bottomLeft;
    bool const top = handle == CropHandle::topLeft || handle == CropHandle::topRight;
    double const wantedWidth = left ? right - (x + dx) : rect.width + dx;
    double const widthCap = left ? right : 1 - x;
    double const wantedHeight = top ? bottom - (y + dy) : rect.height + dy;
    double const heightCap = top ? bottom : 1 - y;
    // The cap is applied last, so it wins over the minimum side when the fixed corner lies very
    // near the edge.
    double width = std::min(widthCap, std::max(minimumSide, wantedWidth));
    double height = std::min(heightCap, std::max(minimumSide, wantedHeight));
    if (aspect && *aspect > 0 && pictureRatio > 0) {
        double const r = *aspect / pictureRatio;
        // Only ever shrinks one side, so the caps still hold: r = 0.5 turns 0.6 by 0.8 into 0.4 by
        // 0.8.
        if (width / height > r)
            width = r * height;
        else
            height = width / r;
    }
    return { left ? right - width : x, top ? bottom - height : y, width, height };
}

}
