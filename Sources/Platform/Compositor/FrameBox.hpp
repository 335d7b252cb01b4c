#pragma once

// Boxes of a frame's pixels and the clips bands and damage draw through:
// what every room of the compositor measures and cuts with; and a line of
// the frame's memory asked for ahead of its use.

#include "Platform/Geometry.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace tavras::platform::compositing {

// Whole pixels of the frame, y down; empty when either side is not positive.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool meets(Box const& other) const { return !empty() && !other.empty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }
    Box joined(Box const& other) const
    {
        if (empty())
            return other;
        if (other.empty())
            return *this;
        return { std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1) };
    }
    Box cut(Box const& other) const { return { std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1) }; }
    std::int64_t area() const { return empty() ? 0 : static_cast<std::int64_t>(x1 - x0) * (y1 - y0); }
    bool operator==(Box const&) const = default;
};

struct DeviceClip {
    double x0 = -1e9, y0 = -1e9, x1 = 1e9, y1 = 1e9;
    bool complex = false;
    // Only these boxes of the rectangle, in rows top down, when set.
    std::vector<Box> const* boxes = nullptr;
    // The boxes were copied or cleared just before: their rows are at hand.
    bool rowsAtHand = false;
};

// Calls part(x0, y0, x1, y1) with the part of the clip's rectangle in a box.
template<class Part>
void clipPart(DeviceClip const& clip, Box const& box, Part& part)
{
    double const px0 = std::max(clip.x0, double(box.x0)), py0 = std::max(clip.y0, double(box.y0));
    double const px1 = std::min(clip.x1, double(box.x1)), py1 = std::min(clip.y1, double(box.y1));
    if (px0 < px1 && py0 < py1)
        part(px0, py0, px1, py1);
}

// Calls part(x0, y0, x1, y1) for each part of the clip's rectangle that a
// device box of doubles reaches, with a pixel to spare.
template<class Part>
void forEachPart(DeviceClip const& clip, double x0, double y0, double x1, double y1, Part part)
{
    if (!clip.boxes) {
        part(clip.x0, clip.y0, clip.x1, clip.y1);
        return;
    }
    for (auto const& box : *clip.boxes) {
        if (box.y0 > y1 + 1)
            break;
        if (box.y1 < y0 - 1 || box.x1 < x0 - 1 || box.x0 > x1 + 1)
            continue;
        clipPart(clip, box, part);
    }
}

// A clip's boxes in rows of one top each, for the thousands of pictures
// drawn through the same clip: each finds the few boxes it reaches, in the
// order forEachPart takes them, without reading the rest.
class ClipIndex {
public:
    explicit ClipIndex(DeviceClip const& clip)
        : clip_(clip)
    {
        if (!clip.boxes)
            return;
        auto const& boxes = *clip.boxes;
        int reached = std::numeric_limits<int>::min();
        for (std::size_t first = 0; first < boxes.size();) {
            std::size_t end = first;
            for (; end < boxes.size() && boxes[end].y0 == boxes[first].y0; ++end) {
                // A row's boxes must run left to right without overlapping.
                if (end > first && boxes[end].x0 < boxes[end - 1].x1)
                    ordered_ = false;
                reached = std::max(reached, boxes[end].y1);
            }
            if (!rows_.empty() && boxes[rows_.back().first].y0 > boxes[first].y0)
                ordered_ = false;
            rows_.push_back({ first, end, reached });
            first = end;
        }
    }

    template<class Part>
    void forEachPart(double x0, double y0, double x1, double y1, Part part) const
    {
        if (!clip_.boxes || !ordered_) {
            compositing::forEachPart(clip_, x0, y0, x1, y1, part);
            return;
        }
        auto const& boxes = *clip_.boxes;
        // Rows that end, with all before them, above the picture are passed over.
        auto row = std::partition_point(rows_.begin(), rows_.end(), [&](Row const& r) { return r.reached < y0 - 1; });
        for (; row != rows_.end() && !(boxes[row->first].y0 > y1 + 1); ++row) {
            auto const end = boxes.begin() + static_cast<std::ptrdiff_t>(row->end);
            auto box = std::partition_point(boxes.begin() + static_cast<std::ptrdiff_t>(row->first), end, [&](Box const& b) { return b.x1 < x0 - 1; });
            for (; box != end && !(box->x0 > x1 + 1); ++box)
                if (!(box->y1 < y0 - 1))
                    clipPart(clip_, *box, part);
        }
    }

private:
    struct Row {
        std::size_t first, end;
        // The lowest row reached by this row's boxes or any before.
        int reached;
    };
    DeviceClip const& clip_;
    std::vector<Row> rows_;
    bool ordered_ = true;
};

// The whole pixels at or below and at or above a device position, held
// within ten million pixels of the frame.
inline double heldNearFrame(double v) { return std::isfinite(v) ? std::clamp(v, -1e7, 1e7) : (v > 0 ? 1e7 : -1e7); }
inline int pixelBelow(double v)
{
    double const held = heldNearFrame(v);
    int const i = static_cast<int>(held);
    return static_cast<double>(i) > held ? i - 1 : i;
}
inline int pixelAbove(double v)
{
    double const held = heldNearFrame(v);
    int const i = static_cast<int>(held);
    return static_cast<double>(i) < held ? i + 1 : i;
}

// Every pixel a device-space extent can touch: antialiased edges and
// filtering reach a pixel past what is covered, so two are added each side
// unless told otherwise.
inline Box touched(double x0, double y0, double x1, double y1, int margin = 2)
{
    return { pixelBelow(x0) - margin, pixelBelow(y0) - margin, pixelAbove(x1) + margin, pixelAbove(y1) + margin };
}

inline Box touched(cairo_matrix_t const& toDevice, Rect r)
{
    double xs[4] = { r.minX(), r.maxX(), r.minX(), r.maxX() }, ys[4] = { r.minY(), r.minY(), r.maxY(), r.maxY() };
    for (int i = 0; i < 4; ++i)
        cairo_matrix_transform_point(&toDevice, &xs[i], &ys[i]);
    return touched(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4));
}

// g++ drops __builtin_prefetch in loops that do nothing else.
inline void fetchEarly(std::uint8_t const* p)
{
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*p));
#else
    __builtin_prefetch(p);
#endif
}

}
