#pragma once

#include <optional>

namespace tavras::platform {

enum class FillMode { removed, forwards, backwards, both };

// The timing that layers and animations share. A child's local time is
// (parent time − beginTime) × speed + timeOffset, then looped into its simple
// duration by repeatCount / repeatDuration and autoreverses.
struct MediaTiming {
    double beginTime = 0;
    double duration = 0;
    double speed = 1;
    double timeOffset = 0;
    // 0 plays once; may be fractional or infinite.
    double repeatCount = 0;
    double repeatDuration = 0;
    bool autoreverses = false;
    FillMode fillMode = FillMode::removed;

    bool operator==(MediaTiming const&) const = default;

    // The local time before looping; `begin` stands for beginTime where the
    // owner resolved it (an animation added without one starts when added).
    double localTime(double parentTime, double begin) const { return (parentTime - begin) * speed + timeOffset; }
    double localTime(double parentTime) const { return localTime(parentTime, beginTime); }

    // The active length of a local timeline whose simple duration is d: infinite
    // for an endless repeat.
    double activeDuration(double d) const;

    // The time inside one simple duration d (0...d) for a local time, or
    // nothing outside the active interval unless the fill mode holds it.
    std::optional<double> simpleTime(double local, double d) const;
};

}
