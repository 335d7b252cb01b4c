#pragma once

#include "Platform/GraphicsColor.hpp"
#include "Platform/Image.hpp"
#include "Platform/Layers/Layer.hpp"

#include <string>
#include <vector>

namespace tavras::platform {

// One kind of particle an emitter sends out. Angles in radians (longitude 0
// points right, π/2 up), speeds in points per second, ranges are ± spreads.
struct EmitterCell {
    std::string name;
    ImageHandle contents;
    double contentsScale = 1;
    float birthRate = 0;
    float lifetime = 0;
    float lifetimeRange = 0;
    double velocity = 0;
    double velocityRange = 0;
    double emissionLongitude = 0;
    double emissionRange = 0;
    double xAcceleration = 0;
    double yAcceleration = 0;
    double scale = 1;
    double scaleRange = 0;
    double scaleSpeed = 0;
    double spin = 0;
    double spinRange = 0;
    GraphicsColor color { 1, 1, 1, 1 };
    float redRange = 0;
    float greenRange = 0;
    float blueRange = 0;
    float alphaRange = 0;
    float redSpeed = 0;
    float greenSpeed = 0;
    float blueSpeed = 0;
    float alphaSpeed = 0;
    // When, in the emitter's time, the cell emits; a duration of 0 is endless.
    double beginTime = 0;
    double duration = 0;
    // Cells each particle of this cell emits in turn.
    std::vector<EmitterCell> emitterCells;
    ScalingFilter minificationFilter = ScalingFilter::linear;
    float minificationFilterBias = 0;
    ScalingFilter magnificationFilter = ScalingFilter::linear;

    bool operator==(EmitterCell const&) const = default;
};

}
