/*
 * Turns a movement or flipping speed into a frame rate held within a budget, and snaps rates to
 * the shared beat.
 */
#include "TavraKit/FramePacing.hpp"

#include <cmath>

namespace tavras::FramePacing {

namespace {

    double kept(double fps, Range range)
    {
        double const raised = fps <= range.lower ? range.lower : fps;
        return raised > range.upper ? range.upper : raised;
    }

}

double aligned(double fps)
{
    if (!(fps > 0) || !std::isfinite(fps))
        return fps;
    // For 22, 30 is 1.36 times away and 15 is 1.47, so 30 wins although 15 is nearer by
    // difference.
    double best = sharedBeat[0];
    double bestDistance = std::abs(std::log(best / fps));
    for (double beat : sharedBeat) {
        double const distance = std::abs(std::log(beat / fps));
        if (distance < bestDistance) {
            best = beat;
            bestDistance = distance;
        }
    }
    return best;
}

double framesPerSecond(double movingAt, double step, Range within)
{
    if (!std::isfinite(movingAt) || !(step > 0))
        return within.upper;
    // One frame per step moved: speed 40 with step 2 gives 20.
    return kept(std::abs(movingAt) / step, within);
}

double framesPerSecond(double flipping, Range within)
{
    if (!(flipping > 0) || !std::isfinite(flipping))
        return within.lower;
    return kept(2 * flipping, within);
}

}
