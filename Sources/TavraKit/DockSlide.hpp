#pragma once

#include "TavraKit/UnitBezier.hpp"

namespace tavras {

// The own Dock's auto-hide slide, timed like the macOS Dock's.
namespace DockSlide {

inline constexpr double hideSeconds = 0.24;
inline constexpr UnitBezier hideCurve { 0.35, 0, 0.65, 1 };
inline constexpr double revealSeconds = 0.25;
inline constexpr UnitBezier revealCurve { 0.4, 0, 1, 1 };
inline constexpr double fadeSeconds = 0.2;

struct Timing {
    double seconds = 0;
    UnitBezier curve;

    bool operator==(Timing const&) const = default;
};

// `remaining` is the share of the slide still to run; above 1 counts as 1.
Timing autoHide(bool out, double timeModifier, double remaining);

}

}
