#pragma once

// Draws a frame's nodes into a frame's memory through Cairo and our own
// spans, a layer's parts in order: shadow, background, picture, shape or
// gradient or particles, sublayers, then its group through its mask. Bands
// draw at once: the painter only reads the nodes, and its caches of
// shadows, masks and shapes lock their own. Pictures and particles are
// drawn in PicturePainter.cpp.

#include "Platform/Compositor/FrameBox.hpp"
#include "Platform/Compositor/FrameCover.hpp"
#include "Platform/Compositor/LayerNode.hpp"
#include "Platform/Compositor/MaskCache.hpp"
#include "Platform/Compositor/PictureCaches.hpp"
#include "Platform/Compositor/ShadowCache.hpp"
#include "Platform/Compositor/ShapeCache.hpp"
#include "Platform/Compositor/SpanBlit.hpp"

#include <cairo.h>

#include <cstdint>
#include <span>
#include <vector>

namespace tavras::platform::compositing {

// One pass over a frame's nodes: what covers the frame, where the top node
// sits, and the nodes the pass draws, [from, to) in drawing order.
struct PaintPass {
    std::vector<Node> const& nodes;
    Cover const& cover;
    // Points, y up, to pixels, y down; the root's bounds origin at the lower left.
    cairo_matrix_t base;
    int top = -1;
    int frameWidth = 0, frameHeight = 0;
    std::size_t from = 0, to = SIZE_MAX;
};

class NodePainter {
public:
    explicit NodePainter(PictureCaches const& pictures)
        : pictures_(pictures)
    {
    }

    // Draws the pass into pixelWidth × pixelHeight pixels, clipped to the
    // boxes; `clip` holds them for our spans.
    void paint(PaintPass const& pass, std::uint8_t* into, int pixelWidth, int pixelHeight, std::span<Box const> boxes, DeviceClip const& clip) const;
    // After a whole frame: forgets the shapes it did not draw.
    void sweep() { shapes_.sweep(); }

private:
    void draw(PaintPass const& pass, cairo_t* cr, int index, DeviceClip clip) const;
    void drawShadow(cairo_t* cr, Node const& node, Path const& path) const;
    void drawImage(cairo_t* cr, Image const& image, cairo_matrix_t const& imageToUser, bool nearest, BlitPaint paint, DeviceClip const& clip,
        bool replace = false, ImageHandle const* handle = nullptr, bool particle = false) const;
    bool drawLarge(cairo_t* cr, Image const& image, ImageHandle const* handle, cairo_matrix_t const& toDevice, BlitPaint const& paint,
        DeviceClip const& clip, bool replace) const;
    void drawSprites(PaintPass const& pass, cairo_t* cr, Node const& node, std::vector<ParticleSprite> const& sprites, cairo_matrix_t const& ctm,
        double alpha, DeviceClip const& clip) const;

    PictureCaches const& pictures_;
    mutable ShadowCache shadows_;
    mutable MaskCache masks_;
    mutable ShapeCache shapes_;
};

}
