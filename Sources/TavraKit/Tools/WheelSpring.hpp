#pragma once

namespace tavras {

// A spring's step response from 0 towards 1, for the wheels' animations.
struct WheelSpring {
    double stiffness = 0;
    double damping = 0;
    double mass = 1;

    static WheelSpring critical(double stiffness, double mass = 1);
    static WheelSpring const opening;
    static WheelSpring const hover;

    double dampingRatio() const;
    double overshoot() const;
    // 0 for t ≤ 0 or NaN; the critically damped form also for ζ > 1.
    double value(double t) const;
    // Sampled every 1/240 s up to 3 s: the last time outside the tolerance, plus one step.
    double settlingTime(double tolerance) const;

    bool operator==(WheelSpring const&) const = default;
};

// Both critically damped: the damping is 2·√stiffness.
inline constexpr WheelSpring WheelSpring::opening { 340, 36.87817782917155, 1 };
inline constexpr WheelSpring WheelSpring::hover { 600, 48.98979485566356, 1 };

// The timing constants of the wheels' animations (seconds, or scale factors).
namespace WheelMotion {

inline constexpr double fadeIn = 0.12;
inline constexpr double reducedFade = 0.15;
inline constexpr double fadeOut = 0.16;
inline constexpr double stagger = 0.016;
inline constexpr double ringFrom = 0.6;
inline constexpr double sliceFrom = 0.72;
inline constexpr double hoverScale = 1.06;
inline constexpr double chosenScale = 1.12;
inline constexpr double closingScale = 0.92;

struct FrameRates {
    int minimum;
    int maximum;
    int preferred;
};
inline constexpr FrameRates frameRates { 60, 120, 120 };

}

}
