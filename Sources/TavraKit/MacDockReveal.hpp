#pragma once

#include "TavraKit/DockEdgeHold.hpp"
#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

#include <optional>
#include <vector>

namespace tavras {

// Notices the hidden macOS Dock sliding into view and says where the
// pointer may go around it. Points and rectangles are in pointer-event
// space (origin top left, y down).
struct MacDockReveal {
    using Point = DockEdgeHold::Point;

    static constexpr int looksToStepAside = 2;
    static constexpr double hopClearance = 40;

    bool stepsAside = false;
    // Consecutive looks that found the Dock revealed.
    int revealedLooks = 0;

    // The row counts on a display that holds half of it, or all of it while
    // some icons are risen.
    static bool isRevealed(bool windowUp, std::optional<DockRect> row, std::vector<DockRect> const& displays, int risen);
    // The displays holding the Dock window's centre, else all of them.
    static std::vector<DockRect> displays(std::vector<DockRect> const& displays, std::optional<DockRect> holdingWindow);
    static double clearance(std::optional<double> magnifiedSize);
    // Out of the revealed row's reach; absent when the pointer is already clear.
    static std::optional<Point> hop(Point from, DockRect row, DockOrientation edge, std::optional<double> magnifiedSize);
    // Onto the Dock edge in line with the row; only while the pointer is clear of it.
    static std::optional<Point> edgeVisit(Point from, DockRect row, DockRect display, DockOrientation edge, std::optional<double> magnifiedSize);

    // true when `stepsAside` changed.
    bool saw(bool revealed);
    void reset();

    bool operator==(MacDockReveal const&) const = default;
};

}
