#pragma once

// Finds what changed between two frames. Each layer's record holds what it
// drew last: its signature and the boxes of pixels it reached, with the
// rows of pixels each box's drawing reaches. The damage is the boxes of the
// records that changed, this frame's and the last one's: whole boxes
// around all of any layer Cairo draws (Cairo draws a layer's pixels along
// a box's edge a level off here and there), and elsewhere only the rows
// our own spans draw, whose pixels are the same through any box.

#include "Platform/Compositor/DamageGrid.hpp"
#include "Platform/Compositor/FrameBox.hpp"
#include "Platform/Compositor/FrameCover.hpp"
#include "Platform/Compositor/LayerNode.hpp"
#include "Platform/Compositor/ParticleLayout.hpp"

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

namespace tavras::platform::compositing {

class DamageFinder {
public:
    // The damage is drawn in cells this many pixels wide. Cells of 4 gave
    // more rows of particles to find and more boxes to cut than the pixels
    // they spared cost; cells of 16 join more of the damage near what Cairo
    // draws into boxes around all of it.
    static constexpr int cell = 8;

    // Keeps this frame's records of the nodes (the particles' rows found
    // where they were placed, in `runs`) and finds what changed since the
    // last call; false when the whole frame changed. Marks the nodes all
    // of whose own drawing lies in the damage. `cairoReach` gives where
    // Cairo draws this frame, asked only when the damage is found.
    bool find(std::vector<Node>& nodes, std::span<ParticleRun const> runs, CoverRecord cover, std::function<std::vector<Box>()> const& cairoReach,
        int pixelWidth, int pixelHeight);
    // Boxes that hold all of some layer Cairo draws, in cells.
    std::vector<Box> const& whole() const { return whole_; }
    // Runs of rows of pixels only our spans draw, to be drawn in cells;
    // they lie in the records, which stay until the next call.
    std::vector<std::span<Box const>> const& fine() const { return fine_; }
    bool empty() const { return whole_.empty() && fine_.empty(); }

    // Where the nodes from `from` on draw through Cairo.
    static std::vector<Box> cairoReach(std::vector<Node> const& nodes, Cover const& cover, std::size_t from);

private:
    // What a layer drew in a frame.
    struct Record {
        std::uint64_t signature = 0;
        std::vector<Box> boxes;
        // The rows of pixels each box's drawing reaches, boxes[i]'s from
        // stripsFrom[i] to stripsFrom[i + 1].
        std::vector<Box> strips;
        std::vector<std::uint32_t> stripsFrom;
        // Held so that a new picture or path never takes an old one's address.
        ImageHandle contents;
        std::shared_ptr<Path const> path;
        // The frame that wrote it.
        std::uint64_t frame = 0;
    };
    // The last frame's records, and those of the frame before, whose memory
    // the next frame's take.
    std::unordered_map<Layer const*, Record> records_, retired_;
    std::uint64_t frame_ = 0;
    CoverRecord lastCover_;
    std::vector<Box> whole_;
    std::vector<std::span<Box const>> fine_;
    // The tiles Cairo draws in, kept to spare their memory each frame.
    DamageGrid cairoTiles_;
};

}
