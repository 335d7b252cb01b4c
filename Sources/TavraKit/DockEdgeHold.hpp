#pragma once

#include "TavraKit/DockOrientation.hpp"
#include "TavraKit/DockRect.hpp"

#include <optional>
#include <vector>

namespace tavras {

// Keeps the pointer just off the hidden macOS Dock's edge while the own Dock
// stands in, lets it reach an outer corner once so hot corners still fire,
// and notices pushes against the own Dock's edge. Everything here is in
// pointer-event space: origin at the top left of the main display, y down,
// so a display's bottom edge is at its maxY.
class DockEdgeHold {
public:
    struct Point {
        double x = 0;
        double y = 0;

        bool operator==(Point const&) const = default;
    };

    struct Setup {
        std::vector<DockRect> displays;
        // The displays on which the pointer is held off the Dock edge.
        std::vector<DockRect> held;
        DockOrientation macEdge = DockOrientation::bottom;
        DockOrientation tavrasEdge = DockOrientation::bottom;
        // Hold on every display, not only on the held and seen ones.
        bool everywhere = false;

        bool operator==(Setup const&) const = default;
    };

    struct Outcome {
        // Where to put the pointer; absent leaves it.
        std::optional<Point> moved;
        // true: a push began or moved to another display; false: it ended.
        std::optional<bool> pushChanged;

        bool operator==(Outcome const&) const = default;
    };

    // The depth of the edge band.
    static constexpr double inset = 2;
    // The length of an outer corner's zone along the edge.
    static constexpr double cornerLength = 8;
    // The least time between two looks at the full-screen displays.
    static constexpr double lookFor = 0.1;

    explicit DockEdgeHold(Setup setup) : m_setup(std::move(setup)) { }

    Setup const& setup() const { return m_setup; }
    // A new setup forgets what the last look saw, so the next press may look again at once.
    void setSetup(Setup setup);

    bool isPushing() const { return pushedDisplay.has_value(); }

    bool needsLook(Point at, double now) const;
    // Records the look; true when a display that was neither held nor seen
    // now shows a full-screen app.
    bool looked(std::vector<DockRect> const& fullScreen, double at);
    Outcome filter(Point point, double dx, double dy);
    // Where a pointer resting in the edge band is held; absent when it is
    // not held there.
    std::optional<Point> resting(Point point) const;

    // The displays that showed a full-screen app at the last look.
    std::vector<DockRect> seen;
    std::optional<double> lookedAt;
    std::optional<DockRect> pushedDisplay;
    bool cornerReached = false;

    bool operator==(DockEdgeHold const&) const = default;

private:
    std::vector<DockRect> holdCandidates() const;
    bool presses(Point point, DockOrientation edge, DockRect const& display) const;
    std::optional<DockRect> edgeDisplay(std::vector<DockRect> const& among, Point point, DockOrientation edge) const;
    bool inOuterCorner(Point held, DockRect const& display) const;

    Setup m_setup;
};

}
