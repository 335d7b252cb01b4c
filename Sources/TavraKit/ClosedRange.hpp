#pragma once

#include <algorithm>

namespace tavras {

// lower ... upper, both ends inside.
struct ClosedRange {
    double lower = 0;
    double upper = 0;

    bool contains(double value) const { return value >= lower && value <= upper; }
    // std::clamp with the lower bound winning should the range ever be inverted.
    double clamped(double value) const { return std::max(lower, std::min(value, upper)); }

    bool operator==(ClosedRange const&) const = default;
};

}
