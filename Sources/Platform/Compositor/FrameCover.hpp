#pragma once

// What a frame starts with: a background or picture over the whole frame
// replaces the pixels, so the frame needs no clearing first; when it is
// opaque, the backgrounds and pictures of the layers it lies in are hidden
// and not drawn at all.

#include "Platform/Compositor/LayerNode.hpp"
#include "Platform/Compositor/PictureCaches.hpp"

#include <algorithm>
#include <vector>

namespace tavras::platform::compositing {

// The cover as layers, to tell whether two frames start the same.
struct CoverRecord {
    Layer const* node = nullptr;
    bool contents = false;
    std::vector<Layer const*> hidden;
    bool operator==(CoverRecord const&) const = default;
};

struct Cover {
    int node = -1;
    bool contents = false;
    std::vector<int> hidden;

    // Walks the parts drawn first, down the first sublayers, while each
    // covers the frame.
    static Cover find(std::vector<Node> const& nodes, int top, cairo_matrix_t const& base, int width, int height, PictureCaches const& pictures);
    CoverRecord record(std::vector<Node> const& nodes) const;
    bool hides(int index) const { return std::find(hidden.begin(), hidden.end(), index) != hidden.end(); }
};

}
