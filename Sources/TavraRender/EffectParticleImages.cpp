/*
 * Draws the small gray-toned pictures the particle cells show, at run time from paths and
 * gradients. Each function hands draw a canvas size in points, a pixel scale and a lambda that
 * paints the picture. The named pictures sit in function-local statics, so the references they
 * return stay valid for the life of the process.
 */
#include "TavraRender/EffectParticleImages.hpp"

#include "TavraRender/ParticleArtDrawing.hpp"

#include <cmath>
#include <numbers>

namespace tavras::EffectParticleImages {

using namespace platform;
using namespace particleart;

ImageHandle const& softDot()
{
    static ImageHandle const image = draw({ 24, 24 }, 1, [](DrawingContext& c) {
        radial(c, { 12, 12 }, 12, { { 0, gray(1, 1) }, { 0.3, gray(1, 0.35) }, { 1, gray(1, 0) } });
    }).image;
    return image;
}

Sprite const& grain()
{
    static Sprite const sprite = draw({ 6, 6 }, 2, [](DrawingContext& c) {
        radial(c, { 3, 3 }, 3, { { 0, gray(1, 1) }, { 0.5, gray(1, 0.8) }, { 1, gray(1, 0) } });
    });
    return sprite;
}

Sprite const& seed()
{
    static Sprite const sprite = draw({ 32, 36 }, 2, [](DrawingContext& c) {
        Point const hub { 16, 21 };
        Path strokes;
        std::vector<Point> ends;
        // Thirteen hairs fan out from the hub, from 14.4 to 165.6 degrees in steps of 12.6.
        // Alternating lengths of 12.5 and 11 keep the rim from being an even arc.
        for (int j = 0; j <= 12; ++j) {
            double const angle = (0.08 + (0.84 * j / 12)) * std::numbers::pi;
            double const length = j % 2 == 0 ? 12.5 : 11;
            Point const end { hub.x + (length * std::cos(angle)), hub.y + (length * std::sin(angle)) };
            strokes.moveTo(hub);
            strokes.lineTo(end);
            ends.push_back(end);
        }
        strokes.moveTo({ 16, 6 });
        strokes.lineTo(hub);
        // The same path is stroked twice: a wide faint dark line, then a narrow bright one on top,
        // so the hairs keep an edge against a light background.
        c.setStrokeColor(gray(0.4, 0.28));
        c.setLineWidth(1.8);
        c.stroke(strokes);
        c.setStrokeColor(gray(1, 0.85));
        c.setLineWidth(0.7);
        c.stroke(strokes);
        c.setFillColor(gray(1, 0.9));
        for (auto const& end : ends)
            c.fill(circle(end, 0.9));
        c.setFillColor(gray(0.78, 1));
        c.fill(ellipse({ 14.5, 1, 3, 6 }));
    });
    return sprite;
}

Sprite const& streak()
{
    static Sprite const sprite = draw({ 140, 58 }, 3, [](DrawingContext& c) {
        double const length = std::hypot(131.0, -47.0);
        // Unit vector at right angles to the axis (131, -47), since 131 * 47 - 47 * 131 is 0. The
        // wedge is thus 3.2 wide at the head. Moving head or tail means changing these numbers and
        // streakAngle, which is atan2(-47, 131).
        Point const across { 47 / length, 131 / length };
        Point const tail { 3, 53 }, head { 134, 6 };
        Path wedge;
        wedge.moveTo(tail);
        wedge.lineTo({ head.x + (1.6 * across.x), head.y + (1.6 * across.y) });
        wedge.lineTo({ head.x - (1.6 * across.x), head.y - (1.6 * across.y) });
        wedge.closeSubpath();
        c.save();
        c.clip(wedge);
        c.drawLinearGradient({ { 0, gray(1, 0) }, { 0.6, gray(1, 0.3) }, { 1, gray(1, 1) } }, tail, head);
        // The clip must end here, or it would cut the round glow, whose radius of 5 is wider than
        // the wedge.
        c.restore();
        radial(c, head, 5, { { 0, gray(1, 1) }, { 0.35, gray(1, 0.35) }, { 1, gray(1, 0) } });
    });
    return sprite;
}

Sprite raindrop(Raindrop size)
{
    // Leaning like the rain: the tail lies tan(0.12) further right per point of height.
    struct Drop {
        Size canvas;
        double headFrom, headTo, headY;
        Point control;
        double tailY;
    };
    Drop const drop = size == Raindrop::small ? Drop { { 6, 26 }, 1, 1.9, 1.45, { 1.45, 0.7 }, 25 }
                                              : Drop { { 31.0 / 3, 56 }, 1, 2.5, 1.75, { 1.75, 0.5 }, 55 };
    return draw(drop.canvas, 3, [&](DrawingContext& c) {
        double const headX = (drop.headFrom + drop.headTo) / 2;
        // For the small drop the head is at 1.45 and the tail 24 higher, so the tail lies 2.89
        // further right, at 4.34 on a canvas 6 wide.
        double const tailX = headX + (std::tan(0.12) * (drop.tailY - 1));
        Path outline;
        outline.moveTo({ tailX - 0.15, drop.tailY });
        outline.lineTo({ drop.headFrom, drop.headY });
        outline.quadCurveTo(drop.control, { drop.headTo, drop.headY });
        outline.lineTo({ tailX + 0.15, drop.tailY });
        outline.closeSubpath();
        // Stroked before the clip is set, because the clip would remove the outer half of the
        // line, which forms the faint rim.
        c.setStrokeColor(gray(0.3, 0.16));
        c.setLineWidth(0.8);
        c.stroke(outline);
        c.clip(outline);
        c.drawLinearGradient({ { 0, gray(1, 0) }, { 0.65, gray(1, 0.5) }, { 1, gray(1, 1) } }, { tailX, drop.tailY }, { headX, 1 });
    });
}

}
