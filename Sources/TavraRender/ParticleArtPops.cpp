/*
 * Paints particle sprites in a colour given by the caller, and paints them anew on each call.
 * glowPuff is a plain radial fade, while inkSplat and bolts build random shapes around the middle
 * of a 64-unit square. Their randomness comes from one generator made from the seed and read in
 * sequence, so adding, dropping or reordering unit() calls changes the picture a seed gives.
 */
#include "TavraRender/ParticleArt.hpp"

#include "TavraRender/ParticleArtDrawing.hpp"

#include <cmath>
#include <numbers>

namespace tavras::ParticleArt {

using namespace platform;
using namespace particleart;

namespace {

    double const pi = std::numbers::pi;

}

Sprite glowPuff(GraphicsColor color)
{
    return draw({ 32, 32 }, 2, [&](DrawingContext& c) {
        // The fade reaches alpha 0 at radius 16, half the canvas side, so the glow is not cut off
        // at the edges.
        radial(c, { 16, 16 }, 16,
            { { 0, mix(color, white(), 0.6) }, { 0.2, withAlpha(color, 0.55) }, { 0.55, withAlpha(color, 0.18) }, { 1, withAlpha(color, 0) } });
    });
}

Sprite inkSplat(GraphicsColor color, std::uint64_t seed)
{
    return draw({ 64, 64 }, 4, [&](DrawingContext& c) {
        SeededRandom random(seed);
        std::vector<Path> paths { blob({ 32, 32 }, 13, 9, 0.24, random) };
        for (int arm = 0; arm < 7; ++arm) {
            double const theta = 2 * pi * random.unit();
            double const length = 15 + (9 * random.unit());
            double const half = 2.2 + (1.8 * random.unit());
            double const droplet = 0.55 + (0.25 * random.unit());
            // n stands at right angles to the arm and is half long, so the root of the spike runs
            // from centre + n to centre - n.
            Point const n { -half * std::sin(theta), half * std::cos(theta) };
            Point const tip { 32 + (length * std::cos(theta)), 32 + (length * std::sin(theta)) };
            Point const middle { (tip.x + 32) / 2, (tip.y + 32) / 2 };
            Path spike;
            spike.moveTo({ 32 + n.x, 32 + n.y });
            // A straight side would pass the middle at 0.5 × n; control points at 0.35 × n pull
            // both sides inward, so the spike narrows quickly towards its tip.
            spike.quadCurveTo({ middle.x + (0.35 * n.x), middle.y + (0.35 * n.y) }, tip);
            spike.quadCurveTo({ middle.x - (0.35 * n.x), middle.y - (0.35 * n.y) }, { 32 - n.x, 32 - n.y });
            spike.closeSubpath();
            paths.push_back(spike);
            // The bead has radius droplet × half and its centre lies 1.6 radii past the tip, which
            // leaves a gap of 0.6 radii.
            double const reach = length + (1.6 * droplet * half);
            paths.push_back(circle({ 32 + (reach * std::cos(theta)), 32 + (reach * std::sin(theta)) }, droplet * half));
        }
        for (int drop = 0; drop < 10; ++drop) {
            double const phi = 2 * pi * random.unit();
            // At most 29 + 1.5 = 30.5 from the centre, so these drops stay inside the canvas.
            double const distance = 16 + (13 * random.unit());
            double const radius = 0.6 + (0.9 * random.unit());
            paths.push_back(circle({ 32 + (distance * std::cos(phi)), 32 + (distance * std::sin(phi)) }, radius));
        }
        c.setFillColor(color);
        // Filled one by one, overlapping shapes merge whichever way their outlines wind.
        for (auto const& path : paths)
            c.fill(path);
        Path const shine = blob({ 28.5, 35.5 }, 3.4, 7, 0.2, random);
        c.setFillColor(withAlpha(mix(color, white(), 0.35), 0.55));
        c.fill(shine);
    });
}

Sprite bolts(GraphicsColor color, std::uint64_t seed)
{
    return draw({ 64, 64 }, 4, [&](DrawingContext& c) {
        SeededRandom random(seed);
        Path path;
        for (int i = 0; i < 6; ++i) {
            // The bolts start 60 degrees apart, each shifted by up to 0.2 of a slot, or 12
            // degrees, to either side.
            double a = (i + (0.4 * random.unit()) - 0.2) * 2 * pi / 6;
            Point p { 32 + (5 * std::cos(a)), 32 + (5 * std::sin(a)) };
            path.moveTo(p);
            // Five steps add up to 15 to 23 units, so a bolt that starts 5 from the centre stays
            // within 28 of it.
            double const step = (20 + (8 * random.unit()) - 5) / 5;
            for (int j = 1; j <= 5; ++j) {
                a = a + (1.1 * random.unit()) - 0.55;
                p = { p.x + (step * std::cos(a)), p.y + (step * std::sin(a)) };
                path.lineTo(p);
                if (j == 2) {
                    double const fork = random.unit() < 0.5 ? a - 0.8 : a + 0.8;
                    path.lineTo({ p.x + (6 * std::cos(fork)), p.y + (6 * std::sin(fork)) });
                    // Going back to the joint starts a new subpath; without it the bolt would go
                    // on from the tip of the fork.
                    path.moveTo(p);
                }
            }
        }
        c.setLineJoin(LineJoin::miter);
        c.save();
        glow(c, 3, color);
        c.setStrokeColor(color);
        c.setLineWidth(2.6);
        c.stroke(path);
        // Ends the glow before the thin, paler core is stroked over the same path.
        c.restore();
        c.setStrokeColor(mix(color, white(), 0.85));
        c.setLineWidth(1);
        c.stroke(path);
        radial(c, { 32, 32 }, 8, { { 0, gray(1, 1) }, { 0.4, withAlpha(color, 0.6) }, { 1, withAlpha(color, 0) } });
    });
}

}
