/*
 * Geometry for stored window rectangles: converting to and from Accessibility coordinates,
 * comparing, fitting into a frame, and carrying over from one frame to another. The mapping step
 * ends in the fitting step, so its result goes through the same limits.
 */
#include "TavraKit/ScreenRect.hpp"

#include "Platform/Json.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

ScreenRect ScreenRect::fromAccessibility(double axX, double axY, double width, double height, double mainDisplayHeight)
{
    // On a main display 900 high, a window at axY 100 and 200 high has minY 900 - 100 - 200 = 600.
    return { axX, (mainDisplayHeight - axY) - height, width, height };
}

ScreenRect::Point ScreenRect::axOrigin(double mainDisplayHeight) const
{
    return { minX, mainDisplayHeight - (minY + height) };
}

bool ScreenRect::contains(double x, double y) const
{
    return minX <= x && x < minX + width && minY <= y && y < minY + height;
}

bool ScreenRect::isClose(ScreenRect const& other, double tolerance) const
{
    // Written so that a NaN distance makes the answer false.
    auto near = [tolerance](double a, double b) { return std::fabs(a - b) <= tolerance; };
    return near(minX, other.minX) && near(minY, other.minY) && near(maxX(), other.maxX()) && near(maxY(), other.maxY());
}

ScreenRect ScreenRect::kept(ScreenRect const& frame) const
{
    auto axis = [](double origin, double size, double frameOrigin, double frameSize) {
        // The size shrinks first, so the upper limit two lines down cannot fall below the frame's
        // origin. Origin 90 and size 30 in a frame from 0 to 100 give 70 and 30.
        double const s = std::min(size, frameSize);
        double o = std::max(origin, frameOrigin);
        o = std::min(o, frameOrigin + frameSize - s);
        return std::pair { o, s };
    };
    auto [x, w] = axis(minX, width, frame.minX, frame.width);
    auto [y, h] = axis(minY, height, frame.minY, frame.height);
    return { x, y, w, h };
}

ScreenRect ScreenRect::mapped(ScreenRect const& source, ScreenRect const& target) const
{
    ScreenRect result = *this;
    // An empty source has no scale to divide by; the rectangle is then just fitted into the
    // target.
    if (source.width > 0 && source.height > 0) {
        double const sx = target.width / source.width;
        double const sy = target.height / source.height;
        result = { (minX - source.minX) * sx + target.minX, (minY - source.minY) * sy + target.minY, width * sx, height * sy };
    }
    return result.kept(target);
}

ScreenRect ScreenRect::decode(platform::Decoder const& d)
{
    return { d.required<double>("minX"), d.required<double>("minY"), d.required<double>("width"), d.required<double>("height") };
}

void ScreenRect::encode(platform::Encoder& e) const
{
    e.set("minX", minX);
    e.set("minY", minY);
    e.set("width", width);
    e.set("height", height);
}

}

std::size_t std::hash<tavras::ScreenRect>::operator()(tavras::ScreenRect const& r) const noexcept
{
    std::size_t seed = 0;
    for (double v : { r.minX, r.minY, r.width, r.height }) {
        // Equality treats -0 and 0 as the same, so their hashes must agree.
        if (v == 0)
            v = 0; // -0 hashes as 0
        seed ^= std::hash<double> {}(v) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}
