/*
 * Turns a lid angle into a fold: start sets the working angle from the reference, and the share of
 * the way from there to shutAngle shapes the progress.
 */
#include "TavraKit/LidFold.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

double LidFold::start(double reference)
{
    // Reference 110 gives 80; reference 80 gives 60.
    return reference - std::clamp(reference - 60, 10.0, deadZone);
}

LidFold LidFold::at(double angle, double reference)
{
    if (!std::isfinite(angle) || !std::isfinite(reference))
        return clear;
    double working = start(std::min(reference, 140.0));
    double closed = working - angle;
    if (!(closed > 0))
        return clear;
    double span = std::max(working - shutAngle, 20.0);
    double d = closed / span;
    double progress;
    if (d <= 0)
        progress = 0;
    else if (d > 1)
        progress = 1;
    else if (d < 0.15)
        progress = d * d / 0.3;
    else
        progress = (d - 0.075) / 0.925;
    return { progress, 1, closed, working };
}

}
