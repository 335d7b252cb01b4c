#pragma once

namespace tavras {

// A cubic timing curve from (0, 0) to (1, 1) through two inner control points.
struct UnitBezier {
    double x1 = 0;
    double y1 = 0;
    double x2 = 1;
    double y2 = 1;

    // Progress of value at a progress of time; 0 up to 0 (and for an
    // undefined time), 1 from 1 on.
    double value(double at) const;

    bool operator==(UnitBezier const&) const = default;
};

}
