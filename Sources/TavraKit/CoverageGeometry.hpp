#pragma once

#include "TavraKit/DockRect.hpp"

#include <set>
#include <vector>

// Which displays are covered, by a full-screen app or by a window filling
// them, so that desktop art can pause there. Frames are bottom-left-origin
// (a display's menu bar along its top edge); displays go by their index.
namespace tavras::CoverageGeometry {

inline constexpr double coveredShare = 0.995;
inline constexpr double menuBarBand = 44;

DockRect appKitRect(DockRect fromQuartz, double mainDisplayHeight);
std::set<int> covered(std::vector<DockRect> const& displays, std::vector<DockRect> const& windows, std::set<int> const& fullScreen);
// Covered below the menu-bar band only, never by area.
std::set<int> coveredBelowBarOnly(std::vector<DockRect> const& displays, std::vector<DockRect> const& windows, std::set<int> const& fullScreen);

}

namespace tavras {

// How much the app has to read to know the coverage.
enum class CoverageRead { windows, fullScreenOnly };

namespace CoverageReads {
CoverageRead needed(bool hasStages, bool showsCompanion, bool showsWidgets);
}

}
