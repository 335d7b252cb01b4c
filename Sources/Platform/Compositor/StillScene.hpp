#pragma once

// The nodes drawn first, unchanged from frame to frame (a scene behind
// moving particles), drawn once and kept: a frame or a box of one starts as
// a copy of them and draws the rest. Compacted the first time it is used
// again, as one made anew every frame is not worth the reading.

#include "Platform/Compositor/CompactPicture.hpp"
#include "Platform/Compositor/FrameBox.hpp"
#include "Platform/Compositor/FrameCover.hpp"

#include <cstdint>
#include <vector>

namespace tavras::platform::compositing {

class StillScene {
public:
    // Whether the kept nodes hold this frame: the same nodes before them
    // (`drawnBefore`, the tree's hashes), size and cover.
    bool holds(std::vector<std::uint64_t> const& drawnBefore, CoverRecord const& cover, int pixelWidth, int pixelHeight) const
    {
        return nodes_ > 0 && nodes_ < drawnBefore.size() && drawnBefore[nodes_] == hash_
            && pixels_.size() == static_cast<std::size_t>(pixelWidth) * pixelHeight * 4 && cover == cover_;
    }
    // How many leading nodes it holds.
    std::size_t nodes() const { return nodes_; }
    // Keeps the first `count` nodes, whose hash is `hash`: the memory they
    // are to be drawn into. What covers the frame decides what they draw,
    // wherever it lies.
    std::uint8_t* keep(std::size_t count, std::uint64_t hash, CoverRecord cover, int pixelWidth, int pixelHeight);
    void compact(int pixelWidth, int pixelHeight);
    void drop();
    // Its pixels of a box into a frame.
    void copy(std::uint8_t* into, int pixelWidth, Box const& box) const;
    // Compacted, it is read from cache; whole, from its pixels.
    bool compacted() const { return !compact_.empty(); }
    std::uint8_t const* pixels() const { return pixels_.data(); }

private:
    std::vector<std::uint8_t> pixels_;
    CompactPicture compact_;
    bool compactTried_ = false;
    std::uint64_t hash_ = 0;
    std::size_t nodes_ = 0;
    CoverRecord cover_;
};

}
