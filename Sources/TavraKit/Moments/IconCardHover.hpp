#pragma once

#include "TavraKit/DockRect.hpp"
#include "TavraKit/Moments/IslandHover.hpp"

#include <optional>

namespace tavras {

// When the pointer counts as on a Dock icon and the card opened beside it.
// The card's open state is an island hover with `timing`: entering arms it,
// staying keeps it open.
namespace IconCardHover {

inline constexpr double margin = 4.0;
inline constexpr IslandHover::Timing timing { 0.15, 0.25, 0.3 };

// The icon grown by `margin` on every side.
DockRect entering(DockRect icon);
// On the grown icon, the grown card, or the bridge between them; edges count.
bool staying(double x, double y, DockRect icon, std::optional<DockRect> card);
// The rectangle that carries the pointer across the gap between icon and card.
DockRect bridge(DockRect icon, DockRect card);

}

}
