#pragma once

namespace tavras {

// The point size at which a measured line fits a width; the caller measures.
namespace TextFit {

struct Fit {
    double points = 0;
    // The line still does not fit at `points` and is cut.
    bool truncates = false;

    bool operator==(Fit const&) const = default;
};

// `width` is the line measured at `pointSize`; the size never drops below
// `pointSize` × `minimumScale` (the scale clamped to 0...1).
Fit fit(double width, double pointSize, double available, double minimumScale);

}

}
