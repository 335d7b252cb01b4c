/*
 * Paints the snow pictures from radial gradients and, for crystals, stroked paths. The drawing
 * steps run inside draw and measure in points. The two small flakes share drawSoftFlake and differ
 * only in canvas and position.
 */
#include "TavraRender/ParticleArt.hpp"

#include "TavraRender/ParticleArtDrawing.hpp"

#include <algorithm>
#include <numbers>

namespace tavras::ParticleArt {

using namespace platform;
using namespace particleart;

GraphicsColor white() { return gray(1, 1); }
GraphicsColor edge() { return gray(0.35, 0.3); }

// The dark halo goes down first and reaches one point past the white disc, so a radius of 4 needs
// 5 free points around the centre.
void drawSoftFlake(DrawingContext& context, Point at, double radius)
{
    radial(context, at, radius + 1, { { 0.5, gray(0.35, 0.16) }, { 1, gray(0.35, 0) } });
    radial(context, at, radius, { { 0, gray(1, 1) }, { 0.45, gray(1, 1) }, { 0.75, gray(1, 0.75) }, { 1, gray(1, 0) } });
}

Sprite const& snowDust()
{
    static Sprite const sprite = draw({ 6, 6 }, 2, [](DrawingContext& c) {
        radial(c, { 3, 3 }, 3, { { 0, gray(1, 1) }, { 0.45, gray(1, 0.55) }, { 1, gray(1, 0) } });
    });
    return sprite;
}

Sprite const& softFlake()
{
    static Sprite const sprite = draw({ 10, 10 }, 3, [](DrawingContext& c) { drawSoftFlake(c, { 5, 5 }, 4); });
    return sprite;
}

// The halo ends exactly at the right edge: 19 + 4 + 1 = 24.
Sprite const& circlingFlake()
{
    // Off centre, so that the flake circles when the cell spins.
    static Sprite const sprite = draw({ 24, 24 }, 3, [](DrawingContext& c) { drawSoftFlake(c, { 19, 12 }, 4); });
    return sprite;
}

Sprite const& bokeh()
{
    static Sprite const sprite = draw({ 28, 28 }, 2, [](DrawingContext& c) {
        radial(c, { 14, 14 }, 13.5, { { 0, gray(1, 0.9) }, { 0.35, gray(1, 0.7) }, { 0.7, gray(1, 0.3) }, { 1, gray(1, 0) } });
    });
    return sprite;
}

Sprite crystal(CrystalDesign design, double size, double scale)
{
    return draw({ size, size }, scale, [&](DrawingContext& c) {
        c.translate(size / 2, size / 2);
        double const reach = (size / 2) - 1.6;
        // The floor of 0.6 applies while reach is below 6, that is for sizes under 15.2.
        double const width = std::max(0.6, 0.1 * reach);
        Path const arm = CrystalDesigns::arm(design, reach);
        Path flake;
        for (int k = 0; k < 6; ++k)
            flake.addPath(arm.transformed(AffineTransform::rotation(k * std::numbers::pi / 3)));
        auto const plate = CrystalDesigns::plate(design, reach);
        if (plate)
            flake.addPath(*plate);
        c.setStrokeColor(edge());
        // One point wider than the white stroke below, which leaves half a point of dark rim on
        // either side.
        c.setLineWidth(1 + width);
        c.stroke(flake);
        if (plate) {
            c.setFillColor(gray(1, 0.45));
            c.fill(*plate);
        }
        glow(c, 1, gray(1, 0.75));
        c.setStrokeColor(gray(1, 0.95));
        c.setLineWidth(width);
        c.stroke(flake);
        // The shadow would otherwise stay in force and surround the hub too.
        c.setShadow({ 0, 0 }, 0);
        radial(c, { 0, 0 }, 0.28 * reach, { { 0.3, gray(1, 1) }, { 1, gray(1, 0) } });
    });
}

}
