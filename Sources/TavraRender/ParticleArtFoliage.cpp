/*
 * Generates leaf outlines from formulas and paints leaves and petals with them. leafOutline picks
 * a shape: the maple is a radius that varies with the angle, while oak and birch are a half-width
 * that varies with the height. Both builders work in the unit square and return the outline with
 * vein tips in an order that leaf relies on: the stalk's end first and, for oak and birch, the top
 * of the midrib last. Petals have a fixed outline in points instead.
 */
#include "TavraRender/ParticleArt.hpp"

#include "TavraRender/ParticleArtDrawing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavras::particleart {

using namespace platform;

namespace {

    double const pi = std::numbers::pi;

    using Outline = LeafOutline;

    struct Lobe {
        double degrees;
        double reach;
    };

    // Traces a closed outline around (0.5, 0.36). For the maple's lobe at 90 degrees the lobe
    // radius is 0.45 and the tooth term is 0, so with the base of 0.13 the radius is 0.58 and the
    // tip lies at y = 0.94. teeth must be a whole number, or the tooth pattern would not meet
    // itself where the outline closes.
    Outline polarLeaf(std::vector<Lobe> const& lobes, double teeth, double toothDepth, double sharpness)
    {
        auto lobeRadius = [&](double theta) {
            double r = 0;
            for (auto const& lobe : lobes) {
                double const c = std::cos(theta - (lobe.degrees * pi / 180));
                // Directions more than 90 degrees from a lobe get nothing from it. Without the
                // clamp, pow would take a negative base, which gives NaN for a fractional
                // sharpness. The largest lobe wins; they are not added up.
                r = std::max(r, lobe.reach * std::pow(c > 0 ? c : 0, sharpness));
            }
            return r;
        };
        auto radius = [&](double theta) {
            double const r = lobeRadius(theta);
            double const u = (theta + pi) * teeth / (2 * pi);
            // A triangle wave: 1 where u is whole, 0 halfway between.
            double const tooth = 2 * std::abs((u - std::floor(u)) - 0.5);
            // Teeth fade out where the lobes vanish.
            return r + 0.13 + (toothDepth * tooth * std::min(1.0, 4 * r));
        };
        Outline outline;
        for (int e = 0; e <= 240; ++e) {
            double const theta = (e * 2 * pi / 240) - (pi / 2);
            double const rho = radius(theta);
            Point const p { 0.5 + (std::cos(theta) * rho), 0.36 + (std::sin(theta) * rho) };
            if (e == 0)
                outline.path.moveTo(p);
            else
                outline.path.lineTo(p);
        }
        outline.path.closeSubpath();
        outline.tips.push_back({ 0.5, 0.36 });
        for (auto const& lobe : lobes) {
            double const phi = lobe.degrees * pi / 180;
            double const rho = radius(phi);
            // The factor 0.92 stops the veins short of the edge.
            outline.tips.push_back({ 0.5 + (0.92 * rho * std::cos(phi)), 0.36 + (0.92 * rho * std::sin(phi)) });
        }
        return outline;
    }

    // Goes up the right side and back down the left, mirrored about x = 0.5. width takes t from
    // just above 0 to 1 and returns half the leaf's width there; t maps to heights from 0.06 to
    // 0.98.
    template <class Width>
    Outline midribLeaf(Width const& width)
    {
        std::vector<Point> samples { { 0.06, 0 } }; // (height, half-width)
        for (int c = 0; c < 120; ++c) {
            double const t = (c + 1) / 120.0;
            samples.push_back({ 0.06 + (0.92 * t), width(t) });
        }
        Outline outline;
        outline.path.moveTo({ 0.5, 0.06 });
        for (auto const& s : samples)
            outline.path.lineTo({ 0.5 + s.y, s.x });
        for (auto s = samples.rbegin(); s != samples.rend(); ++s)
            outline.path.lineTo({ 0.5 - s->y, s->x });
        outline.path.closeSubpath();
        outline.tips.push_back({ 0.5, 0.06 });
        for (int n = 0;; ++n) {
            // f takes the values 0.22, 0.39, 0.56 and 0.73; the next is 0.9 and ends the loop.
            // That makes four pairs of side veins, and width is never asked beyond 0.81.
            double const f = std::fma(n, 0.17, 0.22);
            if (!(f < 0.9))
                break;
            double const h = 0.8 * width(f + 0.08);
            double const y = 0.06 + (0.92 * f) + 0.08;
            outline.tips.push_back({ 0.5 + h, y });
            outline.tips.push_back({ 0.5 - h, y });
        }
        outline.tips.push_back({ 0.5, 0.98 });
        return outline;
    }

}

LeafOutline leafOutline(LeafKind kind)
{
        switch (kind) {
        case LeafKind::maple:
            return polarLeaf({ { 90, 0.45 }, { 35, 0.4 }, { 145, 0.4 }, { -15, 0.22 }, { 195, 0.22 } }, 22, 0.035, 7);
        case LeafKind::oak:
            return midribLeaf([](double t) {
                // The min holds the angle at pi near the top, where a negative sine raised to 0.7
                // would give NaN. The second factor cuts the rounded lobes and never narrows the
                // leaf below 0.42 of its profile.
                return (0.25 + (0.2 * t)) * std::pow(std::sin(std::min(1.0, 1.05 * t) * pi), 0.7)
                    * (0.42 + (0.58 * std::pow(std::abs(std::sin((14.137166941154069 * t) + 0.5)), 0.55)));
            });
        case LeafKind::birch:
            return midribLeaf([](double t) {
                // A sawtooth with 15 teeth that scales the width between 0.94 and 1.02.
                double const saw = (15 * t) - std::floor(15 * t);
                return 1.25 * std::pow(t, 0.55) * std::pow(1 - t, 1.05) * (0.94 + (0.08 * saw));
            });
        }
        // An unlisted kind gets an empty outline without tips, which is why leaf tests tips before
        // using them.
        return {};
}

}

namespace tavras::ParticleArt {

using namespace platform;
using namespace particleart;

namespace {

    struct LeafColours {
        GraphicsColor light, dark, vein;
    };

    LeafColours colours(LeafKind kind)
    {
        switch (kind) {
        case LeafKind::maple: return { rgb(0.98, 0.5, 0.14), rgb(0.8, 0.16, 0.08), rgb(0.62, 0.14, 0.05, 0.55) };
        case LeafKind::oak: return { rgb(0.8, 0.56, 0.24), rgb(0.55, 0.32, 0.13), rgb(0.4, 0.22, 0.08, 0.55) };
        case LeafKind::birch: return { rgb(1.0, 0.86, 0.3), rgb(0.9, 0.62, 0.12), rgb(0.66, 0.45, 0.08, 0.5) };
        }
        return {};
    }

    // Mirrored about x = 0, from the base at (0, 1) to a notch at (0, 12.4) between two higher
    // corners.
    Path petalOutline()
    {
        Path path;
        path.moveTo({ 0, 1 });
        path.curveTo({ 2.2, 2.2 }, { 4.6, 5.6 }, { 4.4, 9.2 });
        path.curveTo({ 4.3, 11.8 }, { 2.8, 13.4 }, { 1.2, 13.3 });
        path.quadCurveTo({ 0.5, 13.1 }, { 0, 12.4 });
        path.quadCurveTo({ -0.5, 13.1 }, { -1.2, 13.3 });
        path.curveTo({ -2.8, 13.4 }, { -4.3, 11.8 }, { -4.4, 9.2 });
        path.curveTo({ -4.6, 5.6 }, { -2.2, 2.2 }, { 0, 1 });
        path.closeSubpath();
        return path;
    }

}

Sprite petal(double turn, bool back)
{
    return draw({ 12, 14 }, 3, [&](DrawingContext& c) {
        c.translate(6, 0);
        // The petal's axis is already at x = 0, so the squeeze keeps it centred; a turn of 0.5
        // halves the widest half-width from 4.4 to 2.2.
        c.scale(turn, 1);
        Path const outline = petalOutline();
        c.setStrokeColor(rgb(0.55, 0.25, 0.35, 0.28));
        c.setLineWidth(0.9);
        c.stroke(outline);
        c.save();
        c.clip(outline);
        GraphicsColor const base = back ? rgb(0.93, 0.6, 0.72) : rgb(0.97, 0.52, 0.68);
        c.drawLinearGradient({ { 0, base }, { 0.45, rgb(1, 0.78, 0.86) }, { 1, rgb(1, 0.94, 0.96) } }, { 0, 1 }, { 0, 13.4 });
        if (!back) {
            Path veins;
            for (auto [control, to] : { std::pair<Point, Point> { { -0.66, 6 }, { -2.2, 10 } }, { { 0, 6 }, { 0, 10 } }, { { 0.66, 6 }, { 2.2, 10 } } }) {
                veins.moveTo({ 0, 1.5 });
                veins.quadCurveTo(control, to);
            }
            c.setStrokeColor(rgb(0.9, 0.45, 0.6, 0.35));
            c.setLineWidth(0.4);
            c.stroke(veins);
        }
        c.restore();
    });
}

Sprite leaf(LeafKind kind, double size, double turn, bool back)
{
    return draw({ size, size }, 3, [&](DrawingContext& c) {
        // Reads from the last call up: the unit square grows to size, its centre line moves to x =
        // 0, turn squeezes it there, and it moves back.
        c.translate(size / 2, 0);
        c.scale(turn, 1);
        c.translate(-size / 2, 0);
        c.scale(size, size);
        auto const [path, tips] = leafOutline(kind);
        auto const colour = colours(kind);

        c.setStrokeColor(edge());
        // Widths are divided by size because the context is scaled by it: at size 20, 0.06 units
        // come out as 1.2 points.
        c.setLineWidth(1.2 / size);
        c.stroke(path);

        c.save();
        c.clip(path);
        radial(c, { 0.48, 0.45 }, 0.62, { { 0.1, colour.light }, { 1, colour.dark } });
        if (back) {
            c.setFillColor(gray(1, 0.22));
            c.fill(Rect { 0, 0, 1, 1 });
        }
        c.restore();

        if (!tips.empty()) {
            Path stalk;
            stalk.moveTo({ 0.5, 0 });
            // Drawn after the clip is lifted, since the stalk begins below the outline.
            stalk.lineTo(tips.front());
            c.setStrokeColor(withAlpha(colour.vein, 0.9));
            c.setLineWidth(1.1 / size);
            c.stroke(stalk);
        }

        if (!back && !tips.empty()) {
            Path veins;
            for (std::size_t i = 1; i < tips.size(); ++i) {
                // Maple veins fan out from the centre; the others leave the midrib 0.12 below
                // their tip, so they slant upwards.
                veins.moveTo(kind == LeafKind::maple ? tips.front() : Point { 0.5, tips[i].y - 0.12 });
                veins.lineTo(tips[i]);
            }
            if (kind != LeafKind::maple) {
                veins.moveTo(tips.front());
                veins.lineTo(tips.back());
            }
            // One stroke for the whole path keeps the translucent ink even where veins cross.
            c.setStrokeColor(colour.vein);
            c.setLineWidth(0.7 / size);
            c.stroke(veins);
        }
    });
}

}
