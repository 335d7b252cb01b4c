/*
 * Keeps a crop within the unit square, stores it as four required numbers and hashes it for use as
 * a key.
 */
#include "TavraKit/CropRect.hpp"

#include "Platform/Json.hpp"

#include <algorithm>

namespace tavras {

CropRect const CropRect::full { 0, 0, 1, 1 };

bool CropRect::isFull() const
{
    return x <= 0.0005 && y <= 0.0005 && width >= 0.999 && height >= 0.999;
}

CropRect CropRect::clamped() const
{
    // The sizes come first because the position is bounded by them: x 0.9 with width 0.3 moves to
    // x 0.7. With the arguments in this order a NaN width becomes 0.02.
    double const w = std::min(1.0, std::max(0.02, width));
    double const h = std::min(1.0, std::max(0.02, height));
    // A NaN fails the comparison too and becomes 0.
    double const x0 = x > 0 ? x : 0;
    double const y0 = y > 0 ? y : 0;
    return { 1 - w < x0 ? 1 - w : x0, 1 - h < y0 ? 1 - h : y0, w, h };
}

CropRect CropRect::decode(platform::Decoder const& d)
{
    return { d.required<double>("x"), d.required<double>("y"), d.required<double>("width"), d.required<double>("height") };
}

void CropRect::encode(platform::Encoder& e) const
{
    e.set("x", x);
    e.set("y", y);
    e.set("width", width);
    e.set("height", height);
}

}

std::size_t std::hash<tavras::CropRect>::operator()(tavras::CropRect const& crop) const noexcept
{
    std::size_t seed = 0;
    // The shifted seed makes the order of the four values count, so crops with x and y swapped do
    // not simply cancel out to one hash.
    for (double value : { crop.x, crop.y, crop.width, crop.height })
        seed ^= std::hash<double> {}(value) + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
    return seed;
}
