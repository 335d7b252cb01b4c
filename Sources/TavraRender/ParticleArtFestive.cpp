/*
 * Draws the bubble, heart, star, sparks and confetti, mostly in greys and white. The solid shapes
 * are layered in a fixed order: glow or dark rim first, then a lighter fill clipped to the shape,
 * which covers the inner part of the rim. Shadow, clip and line cap are context state that lasts
 * until changed, so steps that must not pass them on are wrapped in save and restore.
 */
#include "TavraRender/ParticleArt.hpp"

#include "TavraRender/ParticleArtDrawing.hpp"

#include <cmath>
#include <numbers>

namespace tavras::ParticleArt {

using namespace platform;
using namespace particleart;

namespace {

    Path arc(Point center, double radius, double from, double to)
    {
        Path path;
        path.addArc(center, radius, from, to, false);
        return path;
    }

    // Starts at the bottom tip and runs up the left side to the notch at (15, 21.5), then down the
    // right. The halves mirror each other about x = 15, so a point moved on one side needs its
    // partner at 30 - x moved too.
    Path heartOutline()
    {
        Path path;
        path.moveTo({ 15, 4 });
        path.curveTo({ 11, 8 }, { 3.5, 11 }, { 3.5, 17 });
        path.curveTo({ 3.5, 27 }, { 13, 27.5 }, { 15, 21.5 });
        path.curveTo({ 17, 27.5 }, { 26.5, 27 }, { 26.5, 17 });
        path.curveTo({ 26.5, 11 }, { 19, 8 }, { 15, 4 });
        path.closeSubpath();
        return path;
    }

    // Ten corners, 36 degrees apart, alternate between radius 13 and 5.6 around (16, 16). The
    // first is the top point, at 90 degrees: (16, 29).
    Path starOutline()
    {
        Path path;
        for (int k = 0; k < 10; ++k) {
            double const angle = (90.0 + (36.0 * k)) * std::numbers::pi / 180.0;
            double const radius = k % 2 == 0 ? 13 : 5.6;
            Point const p { 16 + (radius * std::cos(angle)), 16 + (radius * std::sin(angle)) };
            if (k == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        path.closeSubpath();
        return path;
    }

    // The canvas is a point larger than the piece, which leaves half a point free on every side.
    // g0, g1 and g2 are the grey levels along the diagonal from the lower left to the upper right.
    Sprite confettiPiece(double width, double height, double g0, double g1, double g2)
    {
        return draw({ width + 1, height + 1 }, 3, [&](DrawingContext& c) {
            Rect const r { 0.5, 0.5, width, height };
            c.setFillColor(gray(0.25, 0.35));
            c.fill(r);
            // The inset leaves 0.45 points of the dark fill showing as a rim. The thinnest piece,
            // 1.5 high, keeps a band of 1.5 - 0.9 = 0.6 for its gradient.
            c.clip(r.insetBy(0.45, 0.45));
            c.drawLinearGradient({ { 0, gray(g0) }, { 0.4, gray(g1) }, { 1, gray(g2) } }, { r.minX(), r.minY() }, { r.maxX(), r.maxY() });
        });
    }

    Sprite const& confettiRibbon()
    {
        static Sprite const sprite = draw({ 13, 6 }, 3, [](DrawingContext& c) {
            Path path;
            path.moveTo({ 1, 3 });
            path.curveTo({ 4.5, 7 }, { 8.5, -1 }, { 12, 3 });
            // The same curve is stroked twice, and the difference in width leaves (2.4 - 1.6) / 2
            // = 0.4 points of dark edge on each side.
            c.setStrokeColor(gray(0.25, 0.35));
            c.setLineWidth(2.4);
            c.stroke(path);
            c.setStrokeColor(gray(0.92, 1));
            c.setLineWidth(1.6);
            c.stroke(path);
        });
        return sprite;
    }

}

Sprite const& bubble()
{
    static Sprite const sprite = draw({ 32, 32 }, 2, [](DrawingContext& c) {
        Point const center { 16, 16 };
        radial(c, center, 14.5, { { 0, gray(1, 0.03) }, { 0.7, gray(1, 0.06) }, { 1, gray(1, 0.2) } });
        c.setStrokeColor(gray(0.3, 0.2));
        c.setLineWidth(0.7);
        c.stroke(ellipse({ 1.1, 1.1, 29.8, 29.8 }));

        GraphicsColor const sheen[4] { rgb(1.0, 0.55, 0.9), rgb(0.55, 0.85, 1.0), rgb(0.6, 1.0, 0.75), rgb(1.0, 0.95, 0.55) };
        c.setLineWidth(1.6);
        // Round caps would run each translucent segment well into its neighbours and show as
        // denser spots.
        c.setLineCap(LineCap::butt);
        for (int i = 0; i < 72; ++i) {
            // t walks once round the four sheen colours, 18 segments to each. At i = 9 it is 0.5,
            // halfway from the first to the second: (0.775, 0.7, 0.95). The modulo on b leads the
            // last colour back to the first, so the ring closes without a jump.
            double const t = 4.0 * i / 72;
            int const a = static_cast<int>(std::floor(t)) % 4;
            int const b = (a + 1) % 4;
            auto colour = mix(sheen[a], sheen[b], t - std::floor(t));
            colour.alpha = 0.75;
            double const theta = (2 * std::numbers::pi * i / 72) + 0.6;
            c.setStrokeColor(colour);
            // 0.0872664626 is one segment, 2 * pi / 72; the extra 0.01 overlaps the next one so
            // that no gap shows.
            c.stroke(arc(center, 13.7, theta, theta + 0.0872664626 + 0.01));
        }
        c.setLineCap(LineCap::round);
        c.setStrokeColor(gray(1, 0.4));
        c.setLineWidth(1.2);
        c.stroke(arc(center, 13.1, -2.4, -0.5));

        // This glow stays on for both remaining steps, the upper left arc and the small dot.
        glow(c, 1, gray(1, 0.7));
        c.setStrokeColor(gray(1, 0.9));
        c.setLineWidth(2);
        c.stroke(arc(center, 10.9, 1.85, 2.75));
        c.setFillColor(gray(1, 0.85));
        c.fill(ellipse({ 21.6, 21.4, 2.4, 2.4 }));
    });
    return sprite;
}

Sprite const& heart()
{
    static Sprite const sprite = draw({ 30, 30 }, 2, [](DrawingContext& c) {
        Path const outline = heartOutline();
        // The restore drops the glow, so neither the rim nor the shading casts one.
        c.save();
        glow(c, 2.5, gray(1, 0.5));
        c.setFillColor(white());
        c.fill(outline);
        c.restore();
        c.setStrokeColor(gray(0.3, 0.35));
        c.setLineWidth(0.8);
        c.stroke(outline);
        c.save();
        // Clipping to the outline hides the inner half of the 0.8 stroke, leaving 0.4 points of
        // rim outside.
        c.clip(outline);
        radial(c, { 11, 19 }, 15, { { 0, gray(1) }, { 0.5, gray(0.9) }, { 1, gray(0.66) } });
        c.restore();
        c.save();
        c.translate(9.5, 20.5);
        c.rotate(0.6);
        c.setFillColor(gray(1, 0.75));
        c.fill(ellipse({ -2.6, -1.4, 5.2, 2.8 }));
        c.restore();
    });
    return sprite;
}

Sprite const& spark()
{
    static Sprite const sprite = draw({ 10, 10 }, 3, [](DrawingContext& c) {
        radial(c, { 5, 5 }, 5, { { 0, gray(1, 1) }, { 0.15, gray(1, 1) }, { 0.4, gray(1, 0.35) }, { 1, gray(1, 0) } });
    });
    return sprite;
}

Sprite const& glowDot()
{
    static Sprite const sprite = draw({ 24, 24 }, 1.5, [](DrawingContext& c) {
        radial(c, { 12, 12 }, 12,
            { { 0, gray(1, 1) }, { 0.08, gray(1, 1) }, { 0.2, gray(1, 0.45) }, { 0.5, gray(1, 0.12) }, { 1, gray(1, 0) } });
    });
    return sprite;
}

Sprite const& star()
{
    static Sprite const sprite = draw({ 32, 32 }, 2, [](DrawingContext& c) {
        Path const outline = starOutline();
        c.save();
        glow(c, 3, gray(1, 0.6));
        c.setFillColor(white());
        c.fill(outline);
        c.restore();
        c.setStrokeColor(gray(0.3, 0.35));
        c.setLineWidth(1);
        c.stroke(outline);
        // Nothing is drawn after the shading, so this clip needs no save and restore.
        c.clip(outline);
        radial(c, { 15, 17 }, 13, { { 0, gray(1) }, { 0.35, gray(0.95) }, { 1, gray(0.72) } });
    });
    return sprite;
}

std::vector<Sprite> const& confetti()
{
    static std::vector<Sprite> const sprites {
        confettiPiece(10, 6, 0.8, 1.0, 0.9),
        confettiPiece(7, 7, 0.74, 0.96, 0.85),
        confettiPiece(10, 3.4, 0.66, 0.86, 0.76),
        confettiPiece(10, 1.5, 0.6, 0.74, 0.67),
        confettiRibbon(),
    };
    return sprites;
}

// The outer stops keep the hue and lower only the alpha, so the edge fades without changing
// colour. withAlpha replaces the alpha that color came with.
Sprite burstSpark(GraphicsColor color)
{
    return draw({ 16, 16 }, 3, [&](DrawingContext& c) {
        radial(c, { 8, 8 }, 8,
            { { 0, white() }, { 0.08, white() }, { 0.2, withAlpha(color, 0.95) }, { 0.42, withAlpha(color, 0.4) },
                { 0.7, withAlpha(color, 0.1) }, { 1, withAlpha(color, 0) } });
    });
}

}
