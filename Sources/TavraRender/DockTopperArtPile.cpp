/*
 * Heaps fallen leaves or petals along the glass's top edge. The still pieces are worked out as
 * plain data, sorted and painted into one bitmap, and a few loose ones become layers of their own
 * that sway in front of it. The fall picks the seed and the measures, after which both falls go
 * through the same steps and branch only for shape, colour and angle. Heap and loose pieces share
 * one generator, heap first, so a change to the heap's draws changes the loose pieces too.
 */
#include "TavraRender/DockTopperArt.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/Layers/Layer.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockLeafArt.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tavras {

using platform::Point;
using Kind = DockLeafArt::Kind;

namespace {

constexpr double pi = std::numbers::pi;

// One piece of the heap before painting. The centre is in the same coordinates as the glass, the
// angle is in radians, and squash narrows the piece across its length.
struct Piece {
    Kind kind = Kind::oval;
    Point centre;
    double length = 0;
    double angle = 0;
    double squash = 1;
    RGBAColor color;
};

// The numbers of a fall, for a glass of height h.
struct FallShape {
    std::uint64_t seed;
    double depth;
    double size;
    double density;
    double lift;
    // Shortest and longest are fractions of h, to be multiplied by it when a length is drawn;
    // depth, size, lift and spacing already include it.
    double shortest;
    double longest;
    double spacing;
};

// The values are matched to the fields by position, so a field added or moved in FallShape must be
// followed in both lists.
FallShape shapeOf(DockTopperArt::Fall fall, double h)
{
    if (fall == DockTopperArt::Fall::autumn)
        return { DockTopperArt::autumnSeed, 0.12 * h, 0.2 * h, 2.6, 0.12 * h, 0.17, 0.3, 2.2 * h };
    return { DockTopperArt::blossomSeed, 0.075 * h, 0.125 * h, 3.4, 0.075 * h, 0.1, 0.15, 1.8 * h };
}

RGBAColor const bark { 0x19, 0x14, 0x1E, 255 };

void draw(platform::DrawingContext& context, Piece const& piece)
{
    double const L = piece.length;
    auto const C = piece.color;
    auto const E = C.mixed({ 0x32, 0x14, 0x0A, 255 }, 0.45);
    bool const petal = piece.kind == Kind::petal;
    auto const outline = DockLeafArt::outline(piece.kind, L);
    context.save();
    context.translate(piece.centre.x, piece.centre.y);
    context.rotate(piece.angle);
    context.scale(1, piece.squash);
    // This last transform acts on the outline first: it brings the middle of the length to the
    // origin, so that squash and rotation work about the piece's centre.
    context.translate(-0.5 * L, 0);
    context.setFillColor(cgColor(C));
    context.fill(outline);
    // The inner save confines the clip to the pale half, where y is above 0. Without the restore,
    // the clip would also cut away the outer half of the edge's stroke.
    context.save();
    context.clip(outline);
    context.setFillColor(cgColor(C.mixed(petal ? RGBAColor::white : RGBAColor { 0xFF, 0xEC, 0xA0, 255 }, 0.28)));
    context.fill(platform::Rect { -L, 0, 3 * L, L });
    context.restore();
    auto edge = cgColor(E);
    if (!petal) {
        platform::Path midrib;
        midrib.moveTo({ 0.04 * L, 0 });
        midrib.lineTo({ 0.86 * L, 0 });
        edge.alpha = 150.0 / 255;
        context.setStrokeColor(edge);
        context.setLineWidth(std::max(0.035 * L, 0.4));
        context.stroke(midrib);
    }
    edge.alpha = (petal ? 120.0 : 200.0) / 255;
    context.setStrokeColor(edge);
    context.setLineWidth(std::max(0.03 * L, 0.4));
    context.stroke(outline);
    context.restore();
}

// Paints at two pixels per point. Moving the rect's corner to the origin lets the pieces keep
// their own coordinates. Returns null if no bitmap can be made, and the pile then goes without its
// heap.
platform::ImageHandle paint(std::vector<Piece> const& pieces, platform::Rect rect)
{
    auto context = platform::DrawingContext::bitmap(static_cast<int>(std::ceil(2 * rect.width)), static_cast<int>(std::ceil(2 * rect.height)));
    if (!context)
        return nullptr;
    context->scale(2, 2);
    context->translate(-rect.x, -rect.y);
    for (auto const& piece : pieces)
        draw(*context, piece);
    return context->makeImage(2);
}

std::shared_ptr<platform::Layer> swaying(std::shared_ptr<platform::Layer> layer, Point at, double angle, SeededRandom& random)
{
    layer->setPosition(at);
    layer->setTransform(platform::Transform3D::rotation(angle));
    double const A = SeededDraws::real(random, 0.12, 0.22);
    platform::KeyframeAnimation stir("transform.rotation.z");
    // The animation replaces the layer's rotation instead of adding to it, so each value includes
    // the resting angle.
    stir.values = { angle, angle + A, angle - (0.6 * A), angle + (0.3 * A), angle };
    stir.keyTimes = { 0, 0.25, 0.55, 0.8, 1 };
    stir.timingFunction = platform::TimingFunction::easeInEaseOut();
    stir.duration = SeededDraws::real(random, 2.6, 3.6);
    stir.repeatCount = std::numeric_limits<double>::infinity();
    stir.timeOffset = stir.duration * SeededDraws::real(random, 0, 1);
    layer->add(stir, "stir");
    return layer;
}

}

std::vector<std::shared_ptr<platform::Layer>> DockTopperArt::pile(Fall fall) const
{
    double const h = glass.height, r = cornerRadius;
    auto const shape = shapeOf(fall, h);
    bool const autumn = fall == Fall::autumn;
    SeededRandom random(shape.seed);
    double const lo = glass.minX() + (0.15 * r), hi = glass.maxX() - (0.15 * r);
    double const span = hi - lo;
    double const s = shape.size, F = shape.lift;

    // The area to cover times the density, divided by the area reckoned for one piece. For autumn
    // with h of 100 and a span of 1000, that is 22 * 1000 * 2.6 / 128, or 446 pieces; the bottom
    // row, at one per 6 points, adds 166.
    auto const t = static_cast<std::int64_t>(((0.5 * s) + shape.depth) * span * shape.density / (0.32 * s * s));
    auto const u = static_cast<std::int64_t>(span / (0.3 * s));
    std::vector<Piece> pieces;
    pieces.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, t + u)));
    for (std::int64_t i = 0; i < t + u; ++i) {
        Piece piece;
        // The first u pieces lie on the edge, one in each of u equal slots, so that chance can't
        // leave a long bare stretch. The others fall anywhere along the span.
        bool const bottomRow = i < u;
        double const x = bottomRow ? lo + (span * (static_cast<double>(i) + SeededDraws::real(random, 0, 1)) / static_cast<double>(u))
                                   : SeededDraws::real(random, lo, hi);
        // The power leans the heap towards the glass: a draw of 0.5 lifts a piece by about 0.44 F,
        // not half.
        double const lift = bottomRow ? 0 : F * std::pow(SeededDraws::real(random, 0, 1), 1.2);
        double const g = bottomRow || !(F > 0) ? 0 : lift / F;
        piece.length = h * SeededDraws::real(random, shape.shortest, shape.longest);
        if (autumn) {
            piece.kind = SeededDraws::below(random, 4) == 0 ? Kind::maple : Kind::oval;
            auto const c = DockLeafArt::autumn[static_cast<std::size_t>(SeededDraws::below(random, 6))];
            piece.color = c.mixed(base, 0.06);
            piece.angle = SeededDraws::real(random, -0.7, 0.7);
            if (SeededDraws::coin(random))
                piece.angle += pi;
        } else {
            piece.kind = Kind::petal;
            bool const deep = SeededDraws::below(random, 5) == 0;
            double const m = SeededDraws::real(random, 0.2, 0.7);
            piece.color = base.mixed(RGBAColor::white, m).mixed({ 0xD6, 0x5C, 0x8C, 255 }, deep ? 0.25 : 0);
            piece.angle = SeededDraws::real(random, 0, 2 * pi);
        }
        // Shades the heap by depth: an autumn leaf in the bottom row takes 28% bark, one at full
        // lift takes none.
        piece.color = piece.color.mixed(bark, (autumn ? 0.28 : 0.14) * (1 - g));
        piece.squash = autumn ? SeededDraws::real(random, 0.55, 1) : SeededDraws::real(random, 0.5, 1);
        piece.centre = { x, topEdge(x) + lift + (0.04 * piece.length) };
        pieces.push_back(piece);
    }
    // Higher pieces are painted first, so lower ones overlap them. A stable sort keeps pieces of
    // equal height in the order they were drawn, whichever standard library is used.
    std::stable_sort(pieces.begin(), pieces.end(), [](Piece const& a, Piece const& b) { return a.centre.y > b.centre.y; });

    std::vector<std::shared_ptr<platform::Layer>> result;
    // Leaves room down past the rounded corners and above the highest piece. For autumn with h of
    // 100 and r of 20, the picture runs from 32 below the top edge to 52 above it.
    double const bottom = glass.maxY() - (r + (0.12 * h));
    platform::Rect const rect { lo, bottom, span, glass.maxY() + (0.4 * h) + F - bottom };
    if (auto picture = paint(pieces, rect)) {
        auto heap = platform::Layer::make();
        heap->setFrame(rect);
        heap->setContents(picture);
        heap->setContentsGravity(platform::ContentsGravity::resize);
        result.push_back(heap);
    }

    int const count = std::max(4, static_cast<int>(std::floor(span / shape.spacing)));
    for (int i = 0; i < count; ++i) {
        // Staying in the middle 60% of its slot keeps a loose piece at least 0.4 of a slot from
        // its neighbour.
        double const x = lo + (span * (i + SeededDraws::real(random, 0.2, 0.8)) / count);
        double const y0 = topEdge(x);
        double const length = h * SeededDraws::real(random, shape.shortest, shape.longest) * 1.05;
        double const angle = SeededDraws::real(random, (pi / 2) - 0.8, (pi / 2) + 0.8);
        auto const kind = autumn ? (i % 4 == 0 ? Kind::maple : Kind::oval) : Kind::petal;
        auto const colour = autumn ? DockLeafArt::autumn[static_cast<std::size_t>(i % 6)].mixed(base, 0.06)
                                   : base.mixed(RGBAColor::white, SeededDraws::real(random, 0.25, 0.6));
        result.push_back(swaying(DockLeafArt::leaf(kind, length, colour), { x, y0 + (0.45 * F) }, angle, random));
    }
    return result;
}

}
