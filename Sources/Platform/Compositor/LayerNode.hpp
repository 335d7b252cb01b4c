#pragma once

// A frame's nodes: what each layer draws, read once a frame, and the
// hashes that tell one frame's nodes from the last one's.

#include "Platform/Compositor/EmitterSimulation.hpp"
#include "Platform/Compositor/FrameBox.hpp"
#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/ShapeLayer.hpp"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace tavras::platform::compositing {

enum class Kind { plain, shape, gradient, emitter };

// A particle's picture placed in its emitter's space, and where it lands.
struct Placed {
    ParticleSprite const* sprite;
    cairo_matrix_t toUser;
    double x0, y0, x1, y1;
};

// A layer as one frame reads it, in drawing order. The tree fills its own
// values, place and signature; the particle layout its particles; the
// damage whether all it draws itself lies in the damage.
struct Node {
    Layer const* layer = nullptr;
    Kind kind = Kind::plain;
    cairo_matrix_t toParent {};
    Rect bounds;
    ImageHandle contents;
    ContentsGravity gravity = ContentsGravity::resize;
    double contentsScale = 1;
    ScalingFilter magnification = ScalingFilter::linear;
    ScalingFilter minification = ScalingFilter::linear;
    std::optional<GraphicsColor> background;
    double opacity = 1;
    bool masksToBounds = false;
    int mask = -1;
    // What the mask's layers draw, for keeping it between frames.
    std::uint64_t maskContent = 0;
    std::vector<int> children;
    std::optional<Path> shadowPath;
    GraphicsColor shadowColor;
    double shadowOpacity = 0;
    double shadowRadius = 0;
    Size shadowOffset;
    std::shared_ptr<Path const> path;
    std::optional<GraphicsColor> fill, stroke;
    double lineWidth = 1;
    LineCap cap = LineCap::butt;
    LineJoin join = LineJoin::miter;
    FillRule rule = FillRule::nonZero;
    GradientType gradientType = GradientType::axial;
    std::vector<GraphicsColor> colors;
    std::vector<double> locations;
    Point start, end;
    EmitterSimulation* simulation = nullptr;
    double emitterTime = 0;
    std::vector<ParticleSprite> const* sprites = nullptr;
    bool additive = false;

    // Where the node sits: its parent (for a mask, the layer it masks), its
    // place among the parent's sublayers, and whether it is part of a mask.
    int parent = -1;
    int sibling = 0;
    bool inMask = false;
    // One past the last node of its subtree, its mask's included: nodes are
    // in drawing order, each before what it holds.
    int subtreeEnd = 0;
    // Hashes of what the node draws itself, and of that with everything
    // above it that shapes its pixels (places, clips, groups, order).
    std::uint64_t fields = 0, place = 0, signature = 0;
    cairo_matrix_t toDevice {};
    // The pixels its own parts can touch, and those with its sublayers'.
    Box own, subtree;
    // This frame's particles where they land, in drawing order, and for
    // each band of rows of the frame the ones that reach into it.
    std::vector<Placed> placed;
    std::vector<std::vector<std::uint32_t>> placedInRows;
    // The pixels all its particles can touch.
    Box particlesReach;
    // All it draws itself lies in this frame's damage, so what our own
    // spans draw of it needs no cutting to the damaged boxes.
    bool ownInDamage = false;
};

struct Hasher {
    std::uint64_t h = 1469598103934665603ULL;
    // Eight bytes a step: thousands of layers are hashed every frame.
    void bytes(void const* p, std::size_t n)
    {
        auto const* b = static_cast<unsigned char const*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            std::uint64_t word;
            std::memcpy(&word, b, 8);
            h = (h ^ word) * 1099511628211ULL;
            h ^= h >> 32;
        }
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ULL;
    }
    template<class T>
    void add(T const& v) { bytes(&v, sizeof v); }
    void color(std::optional<GraphicsColor> const& c)
    {
        add(c.has_value());
        if (c)
            add(*c);
    }
    void path(std::optional<Path> const& p)
    {
        add(p.has_value());
        if (p)
            for (auto const& e : p->elements())
                add(e);
    }
};

// Small pictures drawn by the thousand pay more per Cairo call than per
// pixel, so they take our spans; large ones take pixman's vector paths.
inline bool isSmall(Image const& image)
{
    return static_cast<std::int64_t>(image.width) * image.height <= 64 * 64;
}

// Whether a particle at this many pixels a point is drawn by our spans
// rather than left to Cairo.
inline bool drawnBySpans(ParticleSprite const& sprite, double scale)
{
    return isSmall(*sprite.image) || (sprite.width * scale >= 2 && sprite.height * scale >= 2);
}

// Where the layer's picture goes in its own space, after gravity.
cairo_matrix_t contentsToUser(Node const& node, Image const& image);

inline int partCount(Node const& node)
{
    return (node.background ? 1 : 0) + (node.contents ? 1 : 0) + (node.kind != Kind::plain ? 1 : 0) + (node.shadowOpacity > 0 ? 1 : 0)
        + static_cast<int>(node.children.size());
}

inline bool drawnInGroup(Node const& node)
{
    // Sublayers take their parent's opacity only through a group.
    return node.mask >= 0 || (node.opacity < 1 && (partCount(node) > 1 || !node.children.empty() || node.kind == Kind::emitter));
}

// The pixels a node's own parts can touch; none for a node squeezed to nothing.
Box ownBox(Node const& node);

}
