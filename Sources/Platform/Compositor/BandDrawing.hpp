#pragma once

// Draws a frame in horizontal bands on a pool of threads kept for the
// compositor's life: the whole frame, or only the boxes that changed, each
// band finding its own boxes in cells of its rows. A band starts as a copy
// of the kept still scene, cleared, or as it is where what covers the frame
// replaces its pixels, and then paints its nodes.

#include "Platform/Compositor/BandPool.hpp"
#include "Platform/Compositor/DamageGrid.hpp"
#include "Platform/Compositor/FrameBox.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace tavras::platform::compositing {

class StillScene;

// What a band starts with before its nodes are drawn.
struct BandStart {
    // A copy of the kept still scene, when set.
    StillScene const* still = nullptr;
    // Else cleared, unless what covers the frame replaces its pixels.
    bool clear = true;
};

// Paints the pass's nodes into a frame's memory, clipped to boxes.
using BandPaint = std::function<void(std::uint8_t* into, std::span<Box const> boxes, DeviceClip const& clip)>;

class Bands {
public:
    explicit Bands(int threads);

    int threads() const { return threads_; }
    // The threads this frame draws on.
    int drawing() const { return drawing_; }
    void drawOn(int threads) { drawing_ = threads; }
    // Runs jobs 0..<count on the threads this frame draws on.
    void run(int count, std::function<void(int)> const& job);

    // Draws the whole frame; `paints` false when there are no nodes.
    void drawWhole(std::uint8_t* pixels, int pixelWidth, int pixelHeight, BandStart const& start, bool paints, BandPaint const& paint);
    // Draws only the damage, over the frame drawn last, into `drawn`: boxes
    // whole, and rows of pixels in cells (DamageFinder); false when every
    // band had to be drawn whole.
    bool drawDamage(std::uint8_t* pixels, int pixelWidth, int pixelHeight, BandStart const& start, bool paints, std::vector<Box> const& wholeBoxes,
        std::vector<std::span<Box const>> const& fine, BandPaint const& paint, std::vector<Box>& drawn);

private:
    int count(int pixelHeight) const { return pool_ ? std::min(pixelHeight, drawing_ * 2) : 1; }

    std::unique_ptr<BandPool> pool_;
    int threads_ = 1, drawing_ = 1;
    // Each band's damaged cells, strips, boxes, and the first band whose
    // cells reach each row: their memory kept from frame to frame.
    std::vector<DamageGrid> cells_;
    std::vector<std::vector<Box>> strips_;
    std::vector<std::vector<Box>> pieces_;
    std::vector<std::vector<PixelBox>> found_;
    std::vector<int> firstBandOfRow_;
};

}
