/*
 * Sets the frame rates animations ask for, tells whether an animation still runs, and fades layers
 * to rest. The three limit functions differ in how they work out the rate, then hand it to ask,
 * which writes the range into the animation. runningAnimation brings the media time into the
 * layer's own time before isRunning compares it with the begin time.
 */
#include "TavraRender/RenderSupport.hpp"

#include "Platform/Layers/Animation.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Layers/Transaction.hpp"
#include "TavraKit/FramePacing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavras {

namespace {

void ask(platform::Animation& animation, double rate)
{
    auto r = static_cast<float>(rate);
    animation.preferredFrameRateRange = { 0.5f * r, r, r };
}

double clamped(double value, FrameRange range)
{
    return std::clamp(value, range.lower, range.upper);
}

}

void limitFrameRate(platform::Animation& animation, double fps)
{
    ask(animation, std::max(1.0, FramePacing::aligned(fps)));
}

void limitFrameRateMoving(platform::Animation& animation, double distance, double duration, double step, FrameRange range)
{
    // A duration of zero or less counts as infinite speed and gets the upper rate. For example,
    // 100 points in 2 s at a step of 0.5 want 50 / 0.5 = 100 frames per second, which a range of
    // 10 to 60 cuts to 60.
    double speed = duration > 0 ? std::abs(distance) / duration : std::numeric_limits<double>::infinity();
    double wanted = std::isfinite(speed) && step > 0 ? clamped(speed / step, range) : range.upper;
    ask(animation, std::max(1.0, FramePacing::aligned(wanted)));
}

void limitFrameRateFlipping(platform::Animation& animation, double fps, FrameRange range)
{
    // A rate that is zero, negative or not finite falls to the lower end of the range.
    double wanted = fps > 0 && std::isfinite(fps) ? clamped(2 * fps, range) : range.lower;
    ask(animation, std::max(1.0, wanted));
}

bool isRunning(platform::Animation const& animation, double time)
{
    if (animation.beginTime <= 0 || std::isinf(animation.repeatCount) || std::isinf(animation.repeatDuration) || animation.speed <= 0)
        return true;
    // A duration of 0 counts as 0.25 s.
    double d = animation.duration > 0 ? animation.duration : 0.25;
    // A repeat duration wins over the repeat count, and a count below 1 is one play. For example,
    // 2 s with autoreverse, 3 repeats and speed 2 ends 2 × 2 × 3 / 2 = 6 s after the begin time.
    double total = animation.repeatDuration > 0
        ? animation.repeatDuration
        : d * (animation.autoreverses ? 2 : 1) * std::max(animation.repeatCount, 1.0);
    return time < animation.beginTime + (total / animation.speed);
}

std::shared_ptr<platform::Animation const> runningAnimation(platform::Layer const& layer, std::string const& key)
{
    auto animation = layer.animation(key);
    if (!animation || !isRunning(*animation, layer.convertTime(platform::currentMediaTime(), nullptr)))
        return nullptr;
    return animation;
}

void fadeForRest(platform::Layer& layer, float opacity, std::function<void()> done)
{
    double now = platform::currentMediaTime();
    auto shown = layer.presentationValue("opacity", now);
    // Starting from the opacity on screen keeps the layer from jumping when a fade is cut short.
    double from = shown && std::holds_alternative<double>(*shown) ? std::get<double>(*shown) : layer.opacity();
    platform::BasicAnimation fade("opacity");
    fade.fromValue = from;
    fade.toValue = static_cast<double>(opacity);
    // The duration counts in the layer's time, so at speed 2 it is 0.8 to last 0.4 real seconds.
    // At speed 0 the product would be 0, so the plain length is used.
    fade.duration = layer.speed() > 0 ? restFadeSeconds * layer.speed() : restFadeSeconds;
    fade.timingFunction = platform::TimingFunction::easeOut();

    platform::Transaction::Scope transaction;
    if (done)
        platform::Transaction::setCompletionBlock(std::move(done));
    // The layer's own opacity must change too, or it would spring back once the fade is over.
    layer.setOpacity(opacity);
    layer.add(fade, "restFade");
}

double cornerTravel(platform::Transform3D const& a, platform::Transform3D const& b, platform::Size size)
{
    // Half the diagonal times the change in scale, plus the shift. Only m11 is read for scale, so
    // rotation and uneven scaling don't count. A 300 × 400 picture going from 1 to 1.1 and moving
    // by (30, 40) gives 25 + 50 = 75.
    return (std::hypot(size.width, size.height) * std::abs(b.m11 - a.m11) * 0.5) + std::hypot(b.m41 - a.m41, b.m42 - a.m42);
}

}
