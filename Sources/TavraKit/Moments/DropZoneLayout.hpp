#pragma once

#include "TavraKit/Moments/DropAnchor.hpp"

#include <optional>

namespace tavras::DropZoneLayout {

inline constexpr double padding = 14;
inline constexpr double spacing = 10;
inline constexpr double tileHeight = 96;
inline constexpr double minTileWidth = 116;
inline constexpr double headerUnderIcon = 34;
inline constexpr double besideNotch = 110;
inline constexpr double margin = 8;

// The open zone with a row of `targets` tiles (at least one).
DockRect frame(DropAnchor const& anchor, int targets);
// The tile under the pointer; the padding belongs to the first and last tile.
std::optional<int> target(double x, DockRect const& zone, int count);

}
