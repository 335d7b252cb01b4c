/*
 * Turns pointer offsets into wheel slices and slices into positions, and keeps a wheel's circle
 * inside a rectangle. clickedSlice adds an outer limit to slice, which in turn relies on angle;
 * centreAngle and point go the other way and must keep the same zero direction and turning sense.
 * WheelPlacement normalises the visible frame before handing it to the clamp.
 */
#include "TavraKit/Tools/WheelGeometry.hpp"

#include <cmath>
#include <numbers>

namespace tavras {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

double keptInside(double wanted, double radius, double minimum, double extent)
{
    double const low = minimum + radius;
    double const high = minimum + extent - radius;
    // The circle does not fit: with an extent of 100 from 0 and a radius of 80, low is 80 and high
    // is 20, so the centre goes to 50.
    if (low > high)
        return (low + high) / 2;
    return std::fmin(std::fmax(wanted, low), high);
}

}

double WheelGeometry::centreAngle(int index, int count)
{
    if (count < 1)
        return 0;
    return index * twoPi / count;
}

double WheelGeometry::angle(double dx, double dy)
{
    // dx comes first, unlike the usual atan2(y, x), which puts zero straight up: dx 1 and dy 0
    // give π/2.
    double const theta = std::atan2(dx, dy);
    return theta < 0 ? theta + twoPi : theta;
}

std::optional<int> WheelGeometry::slice(double dx, double dy, int count, double deadZone)
{
    if (count <= 0)
        return std::nullopt;
    double const distance = std::sqrt(dx * dx + dy * dy);
    // Written as a negation so that a NaN distance is refused too; a distance equal to the dead
    // zone selects nothing.
    if (!(distance > deadZone))
        return std::nullopt;
    // Half a slice is added so that slice 0 lies on both sides of straight up. With 4 slices, 350°
    // gives about 0.972 + 0.125 = 1.097, whose fraction 0.097 falls in slice 0.
    double const f = angle(dx, dy) / twoPi + 0.5 / count;
    double const fraction = f - std::floor(f);
    return static_cast<int>(std::floor(fraction * count)) % count;
}

std::optional<int> WheelGeometry::clickedSlice(double dx, double dy, int count, double deadZone, double outer)
{
    if (!(std::sqrt(dx * dx + dy * dy) <= outer))
        return std::nullopt;
    return slice(dx, dy, count, deadZone);
}

double WheelGeometry::nearest(double a, double to)
{
    // The remainder is at most half a turn either way, so 0.1 nearest to 6.2 becomes about 6.38, a
    // short step forward instead of almost a full turn back.
    return std::remainder(a - to, twoPi) + to;
}

WheelGeometry::Offset WheelGeometry::point(int index, int count, double radius)
{
    double const a = centreAngle(index, count);
    return { radius * std::sin(a), radius * std::cos(a) };
}

bool WheelGeometry::hasLeft(double dx, double dy, double radius)
{
    return std::sqrt(dx * dx + dy * dy) > radius + leaveMargin;
}

ScreenRect::Point WheelGeometry::centre(double x, double y, double radius, ScreenRect const& room)
{
    return { keptInside(x, radius, room.minX, room.width), keptInside(y, radius, room.minY, room.height) };
}

ScreenRect::Point WheelPlacement::centre(ScreenRect::Point pointer, double size, ScreenRect const& visible)
{
    // The visible frame standardised: a negative size counts from the other edge.
    double const minX = std::fmin(visible.minX, visible.maxX());
    double const minY = std::fmin(visible.minY, visible.maxY());
    ScreenRect const room { minX, minY, std::fabs(visible.width), std::fabs(visible.height) };
    // size is the wheel's diameter, while the clamp takes a radius.
    return WheelGeometry::centre(pointer.x, pointer.y, size / 2, room);
}

}
