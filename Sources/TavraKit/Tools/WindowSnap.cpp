/*
 * Computes the frame a window takes for a snap position, and the index of the next display. frame
 * gets the plain target from basic and, for the four halves, two more sizes from cycle, then
 * chooses by comparing the window's present frame with them. No earlier press is remembered: the
 * window's own frame is the only state, so one that has been moved away starts again at the half.
 */
#include "TavraKit/Tools/WindowSnap.hpp"

#include <algorithm>
#include <array>

namespace tavras::WindowSnap {

namespace {

constexpr double cycleTolerance = 4;

ScreenRect basic(SnapPosition position, ScreenRect const& window, ScreenRect const& v)
{
    double const x = v.minX, y = v.minY, w = v.width, h = v.height;
    double const halfW = w / 2, halfH = h / 2;
    double const third = 1.0 / 3.0, twoThirds = 2.0 / 3.0;
    // Thirds are columns on a wide or square display and rows on a tall one, where the first third
    // is the top row.
    bool const columns = w >= h;
    switch (position) {
    case SnapPosition::leftHalf: return { x, y, halfW, h };
    case SnapPosition::rightHalf: return { x + halfW, y, w - halfW, h };
    // With y up, the top half starts at the middle: for y 0 and height 900 it runs from 450 to
    // 900.
    case SnapPosition::topHalf: return { x, y + halfH, w, h - halfH };
    case SnapPosition::bottomHalf: return { x, y, w, halfH };
    case SnapPosition::topLeft: return { x, y + halfH, halfW, h - halfH };
    case SnapPosition::topRight: return { x + halfW, y + halfH, w - halfW, h - halfH };
    case SnapPosition::bottomLeft: return { x, y, halfW, halfH };
    case SnapPosition::bottomRight: return { x + halfW, y, w - halfW, halfH };
    case SnapPosition::maximize: return v;
    case SnapPosition::firstThird:
        return columns ? ScreenRect { x, y, w * third, h } : ScreenRect { x, y + h - h * third, w, h * third };
    case SnapPosition::centreThird:
        return columns ? ScreenRect { x + w * third, y, w * third, h } : ScreenRect { x, y + h - h * twoThirds, w, h * third };
    case SnapPosition::lastThird:
        return columns ? ScreenRect { x + w * twoThirds, y, w * third, h } : ScreenRect { x, y, w, h * third };
    case SnapPosition::firstTwoThirds:
        return columns ? ScreenRect { x, y, w * twoThirds, h } : ScreenRect { x, y + h - h * twoThirds, w, h * twoThirds };
    case SnapPosition::lastTwoThirds:
        return columns ? ScreenRect { x + w * third, y, w * twoThirds, h } : ScreenRect { x, y, w, h * twoThirds };
    case SnapPosition::centre:
    case SnapPosition::nextDisplay:
    case SnapPosition::previousDisplay: {
        // A window larger than the visible area is cut to it: one 2000 wide on a width of 1440
        // becomes 1440 wide and starts at x. A smaller one keeps its size.
        double const width = std::min(window.width, w);
        double const height = std::min(window.height, h);
        return { x + w / 2 - width / 2, y + h / 2 - height / 2, width, height };
    }
    }
    return v;
}

// The two-thirds and one-third frames of a half, or nothing.
std::optional<std::array<ScreenRect, 2>> cycle(SnapPosition position, ScreenRect const& v)
{
    double const x = v.minX, y = v.minY, w = v.width, h = v.height;
    double const twoW = (w + w) / 3, oneW = w / 3, twoH = (h + h) / 3, oneH = h / 3;
    switch (position) {
    case SnapPosition::leftHalf: return std::array<ScreenRect, 2> { { { x, y, twoW, h }, { x, y, oneW, h } } };
    // The outer edge stays fixed while the width changes: for x 0 and width 1200, two thirds
    // starts at 400 and one third at 800.
    case SnapPosition::rightHalf: return std::array<ScreenRect, 2> { { { x + w - twoW, y, twoW, h }, { x + w - oneW, y, oneW, h } } };
    case SnapPosition::topHalf: return std::array<ScreenRect, 2> { { { x, y + h - twoH, w, twoH }, { x, y + h - oneH, w, oneH } } };
    case SnapPosition::bottomHalf: return std::array<ScreenRect, 2> { { { x, y, w, twoH }, { x, y, w, oneH } } };
    default: return std::nullopt;
    }
}

}

ScreenRect frame(SnapPosition position, ScreenRect const& window, ScreenRect const& visible)
{
    auto const first = basic(position, window, visible);
    auto const more = cycle(position, visible);
    if (!more)
        return first;
    std::array<ScreenRect, 3> const candidates { first, (*more)[0], (*more)[1] };
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // The candidates form a ring, so a window at one third, index 2, goes on to (2 + 1) % 3 =
        // 0, the half.
        if (window.isClose(candidates[i], cycleTolerance))
            return candidates[(i + 1) % candidates.size()];
    }
    return first;
}

std::optional<std::size_t> neighbour(std::ptrdiff_t index, std::ptrdiff_t count, bool forward)
{
    if (count < 2 || index < 0 || index >= count)
        return std::nullopt;
    // Stepping back adds count - 1 so that the sum cannot be negative: from index 0 of 3, (0 + 2)
    // % 3 gives 2.
    std::ptrdiff_t const step = forward ? 1 : count - 1;
    return static_cast<std::size_t>((index + step) % count);
}

}
