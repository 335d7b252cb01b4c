#pragma once

#include "TavraKit/UnitBezier.hpp"

namespace tavras {

// The height above the Dock's floor of something that rides on it, while the
// floor moves, falls away or slides: it eases back down along a curve or
// falls under gravity.
struct DockRide {
    static constexpr double fallGravity = 1400;

    // The offset at the start of the current motion (positive: above the floor).
    double from = 0;
    double start = 0;
    // 0: at rest.
    double seconds = 0;
    UnitBezier curve { 0.35, 0, 0.65, 1 };
    // Points per second squared of a fall; 0 for an eased motion.
    double gravity = 0;

    double offset(double at) const;
    bool isMoving(double at) const { return seconds > 0 && at < start + seconds; }
    double endsAt() const { return start + seconds; }

    void floorMoved(double by, double now, double seconds, UnitBezier curve);
    void floorFell(double by, double now);
    void dockSlid(double by, double now, double speed);

    bool operator==(DockRide const&) const = default;
};

}
