#pragma once

#include <cstdint>
#include <vector>

namespace tavras {

// A slowly wandering control curve: random points `step` frames apart,
// joined by smoothstep.
struct Wander {
    std::vector<double> points;
    double step = 1;

    // The curve at frame i; past the last point it holds its value.
    double at(std::int64_t frame) const;

    bool operator==(Wander const&) const = default;
};

}
