#pragma once

#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

#include <optional>

namespace tavras {

// The auto-hide behaviour of the own Dock on one screen: revealed once the
// pointer has touched the edge for the reveal delay, hidden once it has left
// the Dock's height by a margin; right after hiding the pointer must leave
// the edge before it can reveal again.
struct AutoHideDockWatcher {
    // The pointer touches the edge this close or closer.
    static constexpr double edgeReach = 1.5;
    // Beyond the Dock's height, before it hides.
    static constexpr double leaveMargin = 4;

    bool isShowing = false;
    std::optional<double> touchedEdgeAt;
    std::optional<double> hidAt;
    bool waitsForLeave = false;
    double revealDelay = 0;
    double hideSeconds = 0;
    DockOrientation edge = DockOrientation::bottom;

    // Negative or undefined delays become 0.
    AutoHideDockWatcher(double revealDelay, double hideSeconds, DockOrientation edge);

    // From that edge of the screen (screen points, y up).
    static double distance(double x, double y, DockOrientation from, DockRect of);

    // true when `isShowing` changed.
    bool update(double pointerHeight, double dockHeight, double now);
    bool update(double pointerX, double pointerY, DockRect screen, double dockHeight, double now);
    std::optional<double> revealsAt() const;
    // Keeps the delays and the edge.
    void reset();

    bool operator==(AutoHideDockWatcher const&) const = default;
};

}
