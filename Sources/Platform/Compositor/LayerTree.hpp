#pragma once

// Reads the layer tree at a media time into nodes in drawing order, with
// the hashes that tell what changed: of the whole tree, of each node's
// place and signature, and of the nodes drawn before each node. Keeps each
// emitter's particle simulation while its layer lives.

#include "Platform/Compositor/EmitterSimulation.hpp"
#include "Platform/Compositor/LayerNode.hpp"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavras::platform::compositing {

class LayerTree {
public:
    // Reads the tree; the top node's index, or -1 when nothing is drawn.
    int read(Layer const& root, double mediaTime, int pixelWidth, int pixelHeight, double backingScale);
    // A hash of everything the frame draws.
    std::uint64_t hash() const { return hash_; }
    std::vector<Node>& nodes() { return nodes_; }
    std::vector<Node> const& nodes() const { return nodes_; }

    // Places each node on the frame: its matrix to the frame, the hashes of
    // its place and signature, and the pixels its own parts touch.
    void place(cairo_matrix_t const& frameBase);
    // Once particles are placed: the hashes of the nodes drawn before each
    // node, and the pixels each subtree touches.
    void close();

    // The hash of the nodes in drawing order before each node (and after the last).
    std::vector<std::uint64_t> const& drawnBefore() const { return drawnBefore_; }
    // How many nodes lead unchanged since the last frame, up to a group
    // that would be cut.
    std::size_t unchangedLeadingNodes() const;
    // Keeps this frame's hashes for the next one and lets go of the
    // simulations of emitters gone.
    void finishFrame();

private:
    // `timeParent` is the layer whose local time parentTime is (null for the media time).
    int collect(Layer const& layer, double mediaTime, Layer const* timeParent, double parentTime, Hasher& hash, int parent, bool inMask);

    std::vector<Node> nodes_;
    std::unordered_map<Layer const*, std::pair<std::weak_ptr<Layer const>, std::unique_ptr<EmitterSimulation>>> simulations_;
    std::uint64_t hash_ = 0;
    std::vector<std::uint64_t> drawnBefore_, lastDrawnBefore_;
};

}
