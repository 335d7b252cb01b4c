/*
 * Paints small particle sprites in greys and white through draw, which takes a canvas size and a
 * callback that does the painting. fleck, twinkle and inkDrop keep their sprite in a
 * function-local static, so the painting runs on the first call and later callers share one object
 * by reference. inkDab paints a new sprite on each call, with an outline that depends on its seed.
 * That outline comes from blob, which inkSplat uses as well.
 */
#include "TavraRender/ParticleArt.hpp"

#include "TavraRender/ParticleArtDrawing.hpp"

#include <cmath>
#include <numbers>

namespace tavras::ParticleArt {

using namespace platform;
using namespace particleart;

Sprite const& fleck()
{
    static Sprite const sprite = draw({ 6, 6 }, 4, [](DrawingContext& c) {
        Path right;
        right.addLines({ { 3, 5.6 }, { 5.2, 3 }, { 3, 0.4 } });
        right.closeSubpath();
        c.setFillColor(gray(0.62, 1));
        c.fill(right);
        Path left;
        left.addLines({ { 3, 5.6 }, { 3, 0.4 }, { 0.8, 3 } });
        left.closeSubpath();
        c.setFillColor(gray(1, 1));
        c.fill(left);
        c.setFillColor(white());
        c.fill(ellipse({ 1.9, 3.2, 1.2, 1.2 }));
    });
    return sprite;
}

Sprite const& twinkle()
{
    static Sprite const sprite = draw({ 16, 16 }, 3, [](DrawingContext& c) {
        radial(c, { 8, 8 }, 3.6, { { 0, gray(1, 1) }, { 0.35, gray(1, 0.35) }, { 1, gray(1, 0) } });
        struct Ray {
            double angle, length, half;
        };
        double const pi = std::numbers::pi;
        for (auto const& ray : { Ray { 0, 7.6, 1.1 }, Ray { pi / 2, 7.6, 1.1 }, Ray { pi / 4, 3.6, 0.6 }, Ray { 3 * pi / 4, 3.6, 0.6 } }) {
            // Each ray needs its own save and restore: the move, the turn and the clip would
            // otherwise pile up on the next ray.
            c.save();
            c.translate(8, 8);
            c.rotate(ray.angle);
            Path lens;
            lens.moveTo({ -ray.length, 0 });
            // A quadratic curve reaches half the height of its control point, so a half of 1.1
            // gives a lens 0.55 to either side of its axis.
            lens.quadCurveTo({ 0, ray.half }, { ray.length, 0 });
            lens.quadCurveTo({ 0, -ray.half }, { -ray.length, 0 });
            lens.closeSubpath();
            c.clip(lens);
            radial(c, { 0, 0 }, ray.length, { { 0, gray(1, 1) }, { 0.4, gray(1, 0.7) }, { 1, gray(1, 0) } });
            c.restore();
        }
    });
    return sprite;
}

Sprite const& inkDrop()
{
    static Sprite const sprite = draw({ 6, 6 }, 4, [](DrawingContext& c) {
        c.setFillColor(white());
        c.fill(ellipse({ 0.6, 0.6, 4.8, 4.8 }));
    });
    return sprite;
}

Sprite inkDab(std::uint64_t seed)
{
    return draw({ 16, 16 }, 3, [&](DrawingContext& c) {
        SeededRandom random(seed);
        Path const outline = blob({ 8, 8 }, 6, 9, 0.16, random);
        c.save();
        c.clip(outline);
        // The gradient ends at 7.2, past the furthest corner the outline can have (6 × 1.16 =
        // 6.96), so the clip alone decides the edge.
        radial(c, { 8, 8 }, 7.2, { { 0, gray(1, 1) }, { 0.6, gray(0.97, 1) }, { 1, gray(0.88, 1) } });
        c.restore();
    });
}

Path blob(Point center, double radius, int lobes, double roughness, SeededRandom& random)
{
    Path path;
    // With no corners the modulo in corner() would divide by zero, so the path is returned empty.
    if (lobes <= 0)
        return path;
    std::vector<Point> corners;
    for (int i = 0; i < lobes; ++i) {
        // Maps a unit value of 0 to 1 onto -1 to 1: radius 13 with roughness 0.24 gives corners
        // 9.88 to 16.12 from the centre.
        double const r = radius * (1 + (roughness * ((2 * random.unit()) - 1)));
        double const angle = 2 * std::numbers::pi * i / lobes;
        corners.push_back({ center.x + (r * std::cos(angle)), center.y + (r * std::sin(angle)) });
    }
    auto const n = corners.size();
    auto corner = [&](std::size_t i) { return corners[i % n]; };
    auto midpoint = [](Point a, Point b) { return Point { (a.x + b.x) / 2, (a.y + b.y) / 2 }; };
    // The corners are control points and the curve passes through the midpoints between them,
    // where neighbouring pieces share a tangent, so the outline has no kinks. At i = n the index
    // wraps to corner 0 and the last piece ends where the first began.
    path.moveTo(midpoint(corner(n - 1), corner(0)));
    path.quadCurveTo(corner(0), midpoint(corner(0), corner(1)));
    for (std::size_t i = 2; i <= n; ++i)
        path.quadCurveTo(corner(i - 1), midpoint(corner(i - 1), corner(i)));
    path.closeSubpath();
    return path;
}

}
