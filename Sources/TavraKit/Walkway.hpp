#pragma once

namespace tavras {

// A horizontal stretch something can walk along, at the height `groundY`.
struct Walkway {
    double groundY = 0;
    double minX = 0;
    double maxX = 0;

    bool operator==(Walkway const&) const = default;
};

}
