#pragma once

#include "TavraKit/EffectLayer.hpp"

#include <array>

namespace tavras {

// The frame-rate budgets of animated art, in frames per second, and the one
// beat every animation is snapped to so that layers drawn at different rates
// still fall on common display ticks.
namespace FramePacing {

struct Range {
    double lower = 0;
    double upper = 0;

    bool operator==(Range const&) const = default;
};

inline constexpr Range pixelArt { 10, 24 };
inline constexpr Range smooth { 10, 30 };
inline constexpr double glow = 15;
inline constexpr double cursorTrail = 60;
inline constexpr double clickBurst = 60;
inline constexpr double everyFrame = 120;
inline constexpr Range walking { 15, 30 };
// 60 divided by 1, 2, 4, 6, 8, 10 and 12.
inline constexpr std::array<double, 7> sharedBeat { 60, 30, 15, 10, 7.5, 6, 5 };
// One keyframe animation: the values, their key times as fractions of the
// duration, and the duration in seconds.
inline constexpr std::array<double, 4> landingSettle { 1.0, 0.9, 0.97, 1.0 };
inline constexpr std::array<double, 4> landingSettleTimes { 0, 0.3, 0.65, 1.0 };
inline constexpr double landingSettleSeconds = 0.24;

constexpr double particles(EffectKind) { return 60; }

// Nearest by ratio, not by difference; a tie keeps the higher rate. A rate
// that is not a positive finite number comes back unchanged.
double aligned(double fps);
constexpr bool needsStepping(double fps, double refresh) { return refresh > fps + 1; }
// No usable speed gets the most frames, no flipping the fewest.
double framesPerSecond(double movingAt, double step, Range within);
double framesPerSecond(double flipping, Range within);

}

}
