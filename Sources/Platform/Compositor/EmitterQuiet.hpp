#pragma once

#include "Platform/Layers/EmitterLayer.hpp"

namespace tavras::platform {

// Whether an emitter can show no particle at a time of its own local
// timeline: it emits nothing then, and everything it sent out before has
// died. A quiet emitter's frame does not depend on the time. Errs towards
// not quiet (a looping timeline is never quiet).
bool isQuiet(EmitterLayer const& layer, double time);
// The same with the layer's changes at hand.
bool isQuiet(EmitterLayer const& layer, std::vector<EmitterLayer::Change> const& changes, double time);

}
