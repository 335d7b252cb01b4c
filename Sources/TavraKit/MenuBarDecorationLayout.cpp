/*
 * Works out where a decoration may go along the menu bar and how strongly it shows there. make()
 * widens the notch into a gap, and segments() and visibility() both keep to that gap; pins()
 * builds on segments(). sag() stands apart and gives the curve between two pins.
 */
#include "TavraKit/MenuBarDecorationLayout.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

double smoothstep(double t)
{
    return t * t * (3 - 2 * t);
}

}

MenuBarDecorationLayout MenuBarDecorationLayout::make(double width, double barHeight, std::optional<ClosedRange> notch)
{
    MenuBarDecorationLayout layout { width, barHeight, std::nullopt };
    if (notch) {
        // The padding grows with the bar: a height of 24 gives 15 + 2 + 6 = 23 points on each
        // side.
        double const pad = std::ceil(0.6 * barHeight) + 2 + 6;
        double const lower = std::max(0.0, notch->lower - pad);
        double const upper = std::min(width, notch->upper + pad);
        // A notch range beside the bar hides nothing on it.
        if (lower <= upper)
            layout.notchGap = ClosedRange { lower, upper };
    }
    return layout;
}

std::vector<ClosedRange> MenuBarDecorationLayout::segments() const
{
    std::vector<ClosedRange> stretches;
    if (notchGap)
        stretches = { { 0, notchGap->lower }, { notchGap->upper, width } };
    else
        stretches = { { 0, width } };
    // This also removes stretches of no or negative length. The list can end up empty, and pins()
    // is then empty as well.
    std::erase_if(stretches, [](ClosedRange const& r) { return r.upper - r.lower < 24; });
    return stretches;
}

double MenuBarDecorationLayout::visibility(double x) const
{
    // On a bar 1000 points wide the quiet zones end at 380 and 680. The factor climbs from 0.5
    // there to 1 at 476 and 584, over 96 points on each side.
    double const left = std::min(620.0, 0.38 * width);
    double const right = std::min(520.0, 0.32 * width);
    double const a = std::clamp((x - left) / 96, 0.0, 1.0);
    double const b = std::clamp((width - right - x) / 96, 0.0, 1.0);
    double const text = 0.5 + 0.5 * std::min(smoothstep(a), smoothstep(b));
    if (!notchGap)
        return text;
    if (notchGap->contains(x))
        return 0;
    double const d = x < notchGap->lower ? notchGap->lower - x : x - notchGap->upper;
    return d >= 12 ? text : smoothstep(d / 12) * text;
}

std::vector<std::vector<double>> MenuBarDecorationLayout::pins(double spacing) const
{
    std::vector<std::vector<double>> result;
    for (auto const& segment : segments()) {
        double const length = segment.upper - segment.lower;
        // The spacing bends so that pins land on both ends: 100 points at a spacing of 30 give 3
        // intervals and 4 pins, about 33.3 apart. There is at least one interval, and a spacing
        // below 1 counts as 1.
        int const n = std::max(1, static_cast<int>(std::round(length / std::max(1.0, spacing))));
        std::vector<double> pins;
        for (int k = 0; k <= n; ++k)
            pins.push_back(segment.lower + k * length / n);
        result.push_back(std::move(pins));
    }
    return result;
}

double MenuBarDecorationLayout::sag(double t, double depth)
{
    double const u = std::clamp(t, 0.0, 1.0);
    // A parabola that is 0 at both pins and reaches depth at t = 0.5.
    return 4 * depth * u * (1 - u);
}

}
