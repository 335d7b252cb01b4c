#pragma once

#include "TavraKit/Morph/MorphEdit.hpp"

#include <optional>

namespace tavras {

// What the person drags on the crop frame.
enum class CropHandle { topLeft, topRight, bottomLeft, bottomRight, body };

// The geometry of dragging the crop frame. `pictureRatio` is the shown
// picture's width to height in pixels; movements are in unit coordinates.
namespace CropGeometry {

// The smallest width and height a drag leaves the crop.
inline constexpr double minimumSide = 0.05;

// The largest centred crop with the aspect; the whole picture without one.
UnitRect largest(std::optional<double> aspect, double pictureRatio);
// A corner keeps the opposite corner fixed; the body moves the whole frame.
UnitRect dragged(UnitRect rect, CropHandle handle, double dx, double dy, std::optional<double> aspect, double pictureRatio);

}

}
