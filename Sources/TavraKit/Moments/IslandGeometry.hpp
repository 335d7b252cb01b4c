#pragma once

#include "TavraKit/DockRect.hpp"
#include "TavraKit/Moments/IslandStyle.hpp"
#include "TavraKit/PointSize.hpp"

namespace tavras {

// The island's four shapes round a notch, y up: each hangs from the notch's top.
namespace IslandGeometry {

inline constexpr double wing = 38;
inline constexpr double shoulder = 6;
inline constexpr double shortCornerRadius = 22;

// The bare notch, the notch with wings, a short bar under it, open.
enum class Shape { notch, wings, shortBar, open };

PointSize size(Shape shape, DockRect const& notch);
// Centred under the notch and kept on the display.
DockRect frame(Shape shape, DockRect const& notch, DockRect const& display);
double cornerRadius(Shape shape, DockRect const& notch);

}

// The shape the island rests in.
IslandGeometry::Shape restingShape(IslandStyle style, bool hasOngoing, bool notchDecorated);

}
