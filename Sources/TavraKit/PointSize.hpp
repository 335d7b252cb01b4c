#pragma once

namespace tavras {

// A width and a height in screen points.
struct PointSize {
    double width = 0;
    double height = 0;
    bool operator==(PointSize const&) const = default;
};

}
