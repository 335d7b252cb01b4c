#pragma once

// Internal to the compositor.

#include "Platform/Geometry.hpp"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tavras::platform {

// Shape fills and strokes rasterised once and kept as pictures while their
// path, paint and place on screen hold from frame to frame (a garland's
// thousands of needles behind a twinkling light). What is kept is the part's
// coverage, blended into the frame with the arithmetic Cairo uses for an
// opaque colour, so the frame gets the same pixels as drawing the shape. A part is kept only
// once it was drawn unchanged in the frame before, in an opaque colour,
// straight into the frame (not a group) under a clip of whole pixels. Bands may look up and store at once.
class ShapeCache {
public:
    struct Key {
        // The path object: shared, never changed, so it stands for its points.
        std::shared_ptr<void const> path;
        // Fill or stroke, with all that shapes its pixels.
        bool stroke = false;
        double red = 0, green = 0, blue = 0, alpha = 0;
        double lineWidth = 0;
        int cap = 0, join = 0, rule = 0;
        cairo_matrix_t toDevice {};
        int frameWidth = 0, frameHeight = 0;

        bool operator==(Key const& other) const;
        std::uint64_t hash() const;
    };

    // Draws the part through the kept picture when it may; false when the
    // caller must draw it itself. `rasterise` draws the part into a
    // context whose matrix is set, with the path already appended.
    bool paint(cairo_t* cr, Key const& key, std::function<void(cairo_t*)> const& rasterise);
    // At the end of a frame: drops what the frame did not draw.
    void sweep();

private:
    struct Entry {
        Key key;
        bool ready = false;
        // The part's coverage over its box in the frame, and its colour.
        std::vector<std::uint8_t> coverage;
        int left = 0, top = 0, width = 0, height = 0, stride = 0;
        // Each row's first and past-last covered column in the box.
        std::vector<std::pair<int, int>> rows;
        std::uint32_t colour = 0;
        bool used = true;
    };
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    // The clip in the frame's pixels, when it is made of whole pixels.
    static std::optional<std::vector<Box>> wholePixelClip(cairo_t* cr);

    std::mutex m_lock;
    std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> m_entries;
    std::size_t m_bytes = 0;
};

}
