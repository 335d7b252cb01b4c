/*
 * Evaluates the timing curve by searching for the curve parameter whose x matches the given time
 * and returning y at that parameter.
 */
#include "TavraKit/UnitBezier.hpp"

namespace tavras {

namespace {

// One coordinate at parameter s. The end points are 0 and 1, so the first point's term vanishes
// and the last one's is s cubed.
double cubic(double s, double p1, double p2)
{
    double const r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

}

double UnitBezier::value(double at) const
{
    // Written as a negation so that a NaN, which fails every ordered comparison, also ends here.
    if (!(at > 0))
        return 0;
    if (at >= 1)
        return 1;
    double lo = 0;
    double hi = 1;
    // Thirty halvings narrow the parameter to about one billionth. The search needs x to rise with
    // the parameter, which holds while x1 and x2 lie within 0 to 1.
    for (int step = 0; step < 30; ++step) {
        double const mid = (lo + hi) / 2;
        if (at > cubic(mid, x1, x2))
            lo = mid;
        else
            hi = mid;
    }
    return cubic((lo + hi) / 2, y1, y2);
}

}
