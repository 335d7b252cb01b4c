#pragma once

#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

#include <optional>

namespace tavras {

// Keeps windows that fill the screen, or a half of it, clear of the Tavras
// Dock's strip while the macOS Dock is hidden, and lets a second zoom put
// such a window back. Rectangles are screen points, y up.
namespace WindowClearanceRule {

inline constexpr double snap = 24.0;
inline constexpr double restingTime = 0.5;

struct Zoom {
    DockRect before;
    DockRect cleared;

    bool operator==(Zoom const&) const = default;
};

struct Move {
    DockRect frame;
    // The zoom to keep for the window from now on, replacing the old one.
    std::optional<Zoom> zoom;

    bool operator==(Move const&) const = default;
};

// The frame moved clear of the strip; nothing when it needs no move.
std::optional<DockRect> cleared(DockRect frame, DockRect visible, DockRect strip, DockOrientation edge, bool dockHidesItself);

std::optional<Move> next(DockRect frame, std::optional<DockRect> settled, double settledFor, std::optional<Zoom> const& zoom,
    DockRect visible, DockRect strip, DockOrientation edge, bool dockHidesItself);

// A window that rested under the strip and is being zoomed away is taken as
// zoomed into its cleared place instead.
std::optional<Move> zoomFromUnderDock(DockRect to, DockRect rested, double restedFor, DockRect visible, DockRect strip, DockOrientation edge);

bool isClose(DockRect a, DockRect b);

}

}
