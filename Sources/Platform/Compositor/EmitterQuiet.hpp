#pragma once

namespace tavras::platform {

class EmitterLayer;

// Whether an emitter can show no particle at a time of its own local
// timeline: it emits nothing then, and everything it sent out before has
// died. A quiet emitter's frame does not depend on the time. Errs towards
// not quiet (a looping timeline is never quiet).
bool isQuiet(EmitterLayer const& layer, double time);

}
