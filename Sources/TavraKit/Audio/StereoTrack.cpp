/*
 * Draws the random points of a control curve, enough to span the whole track.
 */
#include "TavraKit/Audio/StereoTrack.hpp"

#include <algorithm>

namespace tavras {

Wander StereoTrack::wander(double spacing)
{
    Wander result;
    result.step = std::max(1.0, spacing * sampleRate);
    // For 43 seconds at a spacing of 9 this gives 4 + 3 = 7 points.
    auto const count = static_cast<std::int64_t>(static_cast<double>(frameCount) / result.step) + 3;
    result.points.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        result.points.push_back(rng.unit());
    return result;
}

}
