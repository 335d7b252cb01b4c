#pragma once

#include "TavraKit/DockCalibration.hpp"
#include "TavraKit/DockContents.hpp"
#include "TavraKit/DockLayout.hpp"
#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

#include <optional>

namespace tavras {

// The Dock strip's measures from an icon size and a calibration. Rectangles
// are screen points, origin at the bottom left of the main screen, y up.
namespace DockGeometry {

// The screen space the Dock reserves at its edge; sizes below 16 count as 16.
double reservedHeight(double iconSize, DockCalibration const& calibration);
// The inverse, by a fixed number of bisection steps; never below 16.
double iconSize(double reservedHeight, DockCalibration const& calibration);
double glassThickness(double tile, DockCalibration const& calibration);
// Along the row: one icon with its gap, a separator, the room at each end.
double pitch(double tile, DockCalibration const& calibration);
double separatorLength(double tile, DockCalibration const& calibration);
double endAllowance(double tile, DockCalibration const& calibration);
// Across the row: the icon with its padding.
double rowThickness(double tile, DockCalibration const& calibration);
double rowLength(double tile, DockContents dock, DockCalibration const& calibration);
// The longest row that fits an available screen length.
double maxLength(double available, double tile, DockCalibration const& calibration);

// Where the Dock's row and glass lie on a screen. The edge the Dock reserves
// space at wins over the configured one; without a reserve only a revealed
// Dock with a requested size can be placed. Absent when nothing can be.
std::optional<DockLayout> layout(DockRect frame, DockRect visible, std::optional<DockContents> dock,
    std::optional<double> tileSize, DockOrientation orientation, bool revealed, DockCalibration const& calibration);

}

}
