#pragma once

#include "Platform/Geometry.hpp"

#include <functional>
#include <memory>
#include <string>

namespace tavras {

namespace platform {
class Animation;
class Layer;
struct Transform3D;
}

// A closed range of frames per second.
struct FrameRange {
    double lower = 0;
    double upper = 0;

    bool operator==(FrameRange const&) const = default;
};

// Each limit asks for 0.5 × r to r frames per second, r preferred.
// r: the shared beat rate nearest `fps`, at least 1.
void limitFrameRate(platform::Animation& animation, double fps);
// Enough frames to move `step` points a frame, within the range; aligned to the shared beat.
void limitFrameRateMoving(platform::Animation& animation, double distance, double duration, double step, FrameRange range);
// Twice the flip-book's rate within the range, not aligned.
void limitFrameRateFlipping(platform::Animation& animation, double fps, FrameRange range);

// Open-ended animations (no begin time, endless, no speed) always count as running.
bool isRunning(platform::Animation const& animation, double localTime);
std::shared_ptr<platform::Animation const> runningAnimation(platform::Layer const& layer, std::string const& key);

// Seconds of a rest fade at layer speed 1.
inline constexpr double restFadeSeconds = 0.4;
// Fades the layer's opacity to `opacity` in 0.4 s of real time whatever its
// speed, replacing a fade under way; `done` runs on the main thread after.
void fadeForRest(platform::Layer& layer, float opacity, std::function<void()> done = {});

// How far a corner of a picture of `size` travels from one transform to another.
double cornerTravel(platform::Transform3D const& from, platform::Transform3D const& to, platform::Size size);

}
