#pragma once

#include "TavraKit/ClosedRange.hpp"

#include <optional>
#include <vector>

namespace tavras {

// Where a look's menu bar decoration may go on one display: never over the
// notch, and quieter behind the menu titles and the status icons. x is in
// points from the bar's left end.
struct MenuBarDecorationLayout {
    static constexpr double trimDepth = 12;
    static constexpr double behindTextVisibility = 0.5;

    double width = 0;
    double barHeight = 0;
    // Kept free round the notch.
    std::optional<ClosedRange> notchGap;

    // `notch`: the notch's horizontal range on the bar. A widened range that
    // falls wholly outside the bar leaves no gap.
    static MenuBarDecorationLayout make(double width, double barHeight, std::optional<ClosedRange> notch);

    // The stretches a trim may take, at least 24 points each.
    std::vector<ClosedRange> segments() const;
    // The decoration's opacity factor at x, 0 to 1.
    double visibility(double x) const;
    // For each segment, pins from end to end about `spacing` apart.
    std::vector<std::vector<double>> pins(double spacing) const;
    // A garland's sag between two pins, at t from 0 to 1.
    static double sag(double t, double depth);

    bool operator==(MenuBarDecorationLayout const&) const = default;
};

}
