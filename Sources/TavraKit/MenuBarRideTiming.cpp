/*
 * Extends each read lift by one frame at its measured speed, keeping the last read, time and drawn
 * value between calls.
 */
#include "TavraKit/MenuBarRideTiming.hpp"

#include "TavraKit/MenuBarGeometry.hpp"

#include <algorithm>

namespace tavras {

double MenuBarRideTiming::lift(double read, double shownAt, double frameSeconds, bool comingDown, double scale)
{
    double chosen = read;
    if (!lastLift_ || !lastShownAt_ || !(shownAt > *lastShownAt_)) {
        chosen = read;
    } else if (read == *lastLift_ && lastShown_) {
        // A repeated read would measure as zero speed and pull the strip back to the unpredicted
        // lift.
        return *lastShown_;
    } else {
        double const speed = (read - *lastLift_) / (shownAt - *lastShownAt_);
        double const predicted = read + frameSeconds * speed;
        // Coming down, 14 then 10 one frame later predicts 6.
        if (comingDown)
            chosen = predicted > 0 ? std::min(read, predicted) : (read < 0 ? read : 0);
        else
            chosen = std::max(read, predicted);
    }
    lastLift_ = read;
    lastShownAt_ = shownAt;
    lastShown_ = MenuBarGeometry::snapped(chosen, scale);
    return *lastShown_;
}

}
