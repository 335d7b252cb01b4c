#pragma once

#include "TavraKit/ScreenRect.hpp"

#include <optional>

namespace tavras {

// The maths of the round wheels. Angles are radians measured from straight
// up (+dy) towards +dx, so they grow clockwise, in [0, 2π); slice i of n is
// centred on i·2π/n.
namespace WheelGeometry {

inline constexpr double leaveMargin = 60;

struct Offset {
    double dx = 0;
    double dy = 0;
    bool operator==(Offset const&) const = default;
};

double centreAngle(int index, int count);
double angle(double dx, double dy);
// Any offset beyond the dead zone selects a slice; nothing for a NaN.
std::optional<int> slice(double dx, double dy, int count, double deadZone);
// As `slice`, but only up to `outer` (inclusive).
std::optional<int> clickedSlice(double dx, double dy, int count, double deadZone, double outer);
// Of the angles equal to `a` modulo 2π, the one nearest `to`.
double nearest(double a, double to);
Offset point(int index, int count, double radius);
bool hasLeft(double dx, double dy, double radius);
// The nearest centre that keeps a circle inside `room`; the room's middle
// on an axis where it is too small.
ScreenRect::Point centre(double x, double y, double radius, ScreenRect const& room);

}

// Where a wheel opened at the pointer sits, kept inside the visible frame.
namespace WheelPlacement {

ScreenRect::Point centre(ScreenRect::Point pointer, double size, ScreenRect const& visible);

}

}
