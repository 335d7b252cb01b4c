#pragma once

#include "TavraKit/Audio/Wander.hpp"
#include "TavraKit/SeededRandom.hpp"

#include <cstdint>
#include <vector>

namespace tavras {

// The working record of one render: both channels and the generator that
// every draw of the render comes from, in order.
struct StereoTrack {
    double sampleRate = 0;
    std::int64_t frameCount = 0;
    SeededRandom rng;
    std::vector<float> left {};
    std::vector<float> right {};

    // Points `spacing` seconds apart across the whole track; takes its draws
    // from `rng`.
    Wander wander(double spacing);
};

}
