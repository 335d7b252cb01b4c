#pragma once

// Shared by the DockMotionArt sources only.

#include "Platform/Layers/Animation.hpp"
#include "Platform/Path.hpp"

#include <functional>
#include <memory>

namespace tavras::dockart {

// A wavy line across the area: from `start`, then a point for every `step`
// of s from −margin + step up to and including the first s ≥ width + margin,
// at x(s) and y(s).
platform::Path crossing(platform::Point start, double margin, double width, double step, std::function<double(double)> const& x,
    std::function<double(double)> const& y);

// A paced keyframe animation of "position" along a path.
platform::KeyframeAnimation along(platform::Path path, double duration);

// An endless group of one animation with a rest after it, starting at a
// point of its cycle.
platform::AnimationGroup restingLoop(platform::Animation const& animation, double groupDuration, double timeOffset);

}
