/*
 * Gives a rider's height at any time from one stored motion, either eased or falling. Each new
 * floor movement reads the current offset before overwriting the motion, so the rider continues
 * from where it is without a jump.
 */
#include "TavraKit/DockRide.hpp"

#include "TavraKit/DockSlide.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

double DockRide::offset(double at) const
{
    if (!(seconds > 0))
        return 0;
    if (gravity > 0) {
        double const d = std::min(seconds, at - start);
        double const height = from - 0.5 * gravity * d * d;
        return height > 0 ? height : 0;
    }
    return from * (1 - curve.value((at - start) / seconds));
}

void DockRide::floorMoved(double by, double now, double duration, UnitBezier easing)
{
    from = offset(now) - by;
    start = now;
    // Stays above zero, because zero seconds means at rest and would drop the offset at once.
    seconds = std::max(0.001, duration);
    curve = easing;
    gravity = 0;
}

void DockRide::floorFell(double by, double now)
{
    double const height = offset(now) + by;
    from = height;
    start = now;
    if (height > 0) {
        // The time to fall that height: 7 points take sqrt(14 / 1400) = 0.1 seconds.
        seconds = std::sqrt(2 * height / fallGravity);
        gravity = fallGravity;
    } else {
        seconds = DockSlide::hideSeconds;
        curve = DockSlide::hideCurve;
        gravity = 0;
    }
}

void DockRide::dockSlid(double by, double now, double speed)
{
    if (!(by > 0)) {
        floorFell(-by, now);
        return;
    }
    from = offset(now) - by;
    start = now;
    seconds = std::max(0.001, speed * DockSlide::revealSeconds);
    curve = DockSlide::revealCurve;
    gravity = 0;
}

}
