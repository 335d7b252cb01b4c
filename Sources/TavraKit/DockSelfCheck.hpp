#pragma once

#include "TavraKit/DockCalibration.hpp"
#include "TavraKit/DockCheck.hpp"
#include "TavraKit/DockGlass.hpp"
#include "TavraKit/DockLayout.hpp"
#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

#include <optional>

namespace tavras {

// Sets the predicted Dock strip against a row measured from the live macOS
// Dock and says which glass to believe. Screen points, y up.
namespace DockSelfCheck {

// Agreement within this many points keeps the prediction.
inline constexpr double tolerance = 2;

DockCheck check(std::optional<DockLayout> const& predicted, std::optional<DockRect> measuredRow, DockRect display, DockCalibration const& calibration);
// The glass the geometry would place around that row.
DockGlass glass(DockRect aroundRow, DockOrientation orientation, DockCalibration const& calibration);
// The row sits at its edge as a resting Dock's would.
bool isAtRest(DockRect row, DockRect on, DockCalibration const& calibration);

}

}
