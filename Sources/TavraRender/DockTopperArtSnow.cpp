/*
 * Lays a wavy band of snow along the glass's top edge, with icicles below it, glints on it and
 * flakes falling onto it. A single function gives the height of the snow at x, and the outline,
 * the highlight, the glints and the flakes' landing points all use it, so they stay together when
 * its shape changes. The layers go from back to front as icicles, snow, glints, flakes. The
 * generator gives the wave's phases first and then serves the pieces in that same order.
 */
#include "TavraRender/DockTopperArt.hpp"

#include "Platform/Layers/GradientLayer.hpp"
#include "TavraRender/DockArtLayers.hpp"
#include "TavraRender/DockArtRandom.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tavras {

using platform::GraphicsColor;
using platform::Path;
using platform::Point;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double endless = std::numeric_limits<double>::infinity();

// The root starts 0.01 h above the edge, where the snow painted later covers it. The width follows
// the length but not below 0.07 h: with h of 100, a length of 10 gives 7 and a length of 16 gives
// 8.8.
std::shared_ptr<platform::Layer> icicle(Point at, double L, double h)
{
    auto const [x, y] = at;
    double const w = std::max(0.07 * h, 0.55 * L);
    Path path;
    path.moveTo({ x - (w / 2), y + (0.01 * h) });
    path.quadCurveTo({ x - (0.3 * w), y - (0.5 * L) }, { x, y - L });
    path.quadCurveTo({ x + (0.25 * w), y - (0.4 * L) }, { x + (w / 2), y + (0.01 * h) });
    path.closeSubpath();
    auto layer = dockart::shape(path, GraphicsColor { 0.86, 0.94, 1.0, 0.9 }, GraphicsColor { 0.55, 0.7, 0.88, 0.7 }, std::max(0.007 * h, 0.5));
    Path shine;
    shine.moveTo({ x - (0.18 * w), y - (0.05 * L) });
    shine.lineTo({ x - (0.05 * w), y - (0.65 * L) });
    layer->addSublayer(dockart::shape(shine, std::nullopt, GraphicsColor { 1, 1, 1, 0.9 }, std::max(0.14 * w, 0.5)));
    return layer;
}

std::shared_ptr<platform::Layer> fallingFlake(SeededRandom& random, Point to, double h, double glassTop)
{
    double const s = h * SeededDraws::real(random, 0.035, 0.05);
    Path flake;
    for (int k = 0; k < 6; ++k) {
        double const a = k * pi / 3;
        flake.moveTo({ 0, 0 });
        flake.lineTo({ s * std::cos(a), s * std::sin(a) });
        Point const fork { 0.55 * s * std::cos(a), 0.55 * s * std::sin(a) };
        for (double turn : { -0.8, 0.8 }) {
            flake.moveTo(fork);
            flake.lineTo({ fork.x + (0.35 * s * std::cos(a + turn)), fork.y + (0.35 * s * std::sin(a + turn)) });
        }
    }
    auto layer = dockart::holder();
    // The flake is stroked twice, with a broad blue halo under the white so that it still shows
    // against a pale background.
    layer->addSublayer(dockart::shape(flake, std::nullopt, GraphicsColor { 0.55, 0.66, 0.86, 0.5 }, std::max(0.32 * s, 1.2)));
    layer->addSublayer(dockart::shape(flake, std::nullopt, GraphicsColor { 1, 1, 1, 1 }, std::max(0.16 * s, 0.6)));
    Point const start { to.x - (h * SeededDraws::real(random, 0.2, 0.5)), glassTop + (0.78 * h) };
    layer->setPosition(start);
    // The fade in the group is what shows the flake, so it stays hidden while the animation isn't
    // running.
    layer->setOpacity(0);
    Path fall;
    fall.moveTo(start);
    fall.curveTo({ start.x + (0.4 * h), start.y - (0.25 * h) }, { to.x - (0.3 * h), to.y + (0.25 * h) }, to);
    // Brings the flake back for the next round. The key times give the curve the first 85% of the
    // cycle and this line the rest, and the fade is at 0 from 0.85 on, so the return isn't seen.
    // In a cycle of 6 s the flake lands at 5.1 s.
    fall.lineTo(start);
    platform::KeyframeAnimation move("position");
    move.path = fall;
    move.keyTimes = { 0, 0.85, 1 };
    platform::KeyframeAnimation fade("opacity");
    fade.values = { 0.0, 1.0, 1.0, 0.0, 0.0 };
    fade.keyTimes = { 0, 0.1, 0.78, 0.85, 1 };
    platform::AnimationGroup group;
    group.add(move);
    group.add(fade);
    group.duration = SeededDraws::real(random, 5.5, 7.0);
    group.repeatCount = endless;
    group.timeOffset = group.duration * SeededDraws::real(random, 0, 1);
    layer->add(group, "fall");
    return layer;
}

}

std::vector<std::shared_ptr<platform::Layer>> DockTopperArt::snowDrift() const
{
    SeededRandom random(snowSeed);
    double const h = glass.height;
    double const rho = std::min(h / 2, cornerRadius);
    double phi[3];
    for (double& p : phi)
        p = SeededDraws::real(random, 0, 2 * pi);
    double const lo = glass.minX() + (0.1 * rho), hi = glass.maxX() - (0.1 * rho);
    // d rises from 0 to 1 over 1.5 rho from either end, and T smooths it so that the snow swells
    // without a kink. The three waves add up to at most 0.44 either way, so where T is 1 the snow
    // is between about 0.11 h and 0.27 h thick and can't dip below the edge.
    auto top = [&](double x) {
        double const d = rho > 0 ? std::clamp(std::min(hi - x, x - lo) / (1.5 * rho), 0.0, 1.0) : 1.0;
        double const T = (3 - (2 * d)) * d * d;
        double const W = (0.26 * std::sin((x / (0.5 * h)) + phi[0])) + (0.12 * std::sin((x / (0.19 * h)) + phi[1]))
            + (0.06 * std::sin((x / (0.07 * h)) + phi[2]));
        return topEdge(x) + (0.19 * h * T * (1 + W));
    };
    std::vector<double> samples;
    double const step = std::max(0.02 * h, 0.5);
    for (int k = 0; lo + (k * step) <= hi; ++k)
        samples.push_back(lo + (k * step));
    // Ends the outline exactly at hi, which the even steps usually miss. If a step does land
    // there, the repeated point only adds a segment of no length.
    samples.push_back(hi);

    Path outline;
    Path highlight;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double const x = samples[i];
        Point const p { x, top(x) };
        Point const shine { x, p.y - (0.012 * h) };
        if (i == 0) {
            outline.moveTo(p);
            highlight.moveTo(shine);
        } else {
            outline.lineTo(p);
            highlight.lineTo(shine);
        }
    }
    // Walks back from right to left to close the shape. Going 0.014 h below the edge keeps a gap
    // from showing between snow and glass.
    for (auto x = samples.rbegin(); x != samples.rend(); ++x)
        outline.lineTo({ *x, topEdge(*x) - (0.014 * h) });
    outline.closeSubpath();
    auto const box = outline.boundingBox().insetBy(-2, -2);

    std::vector<std::shared_ptr<platform::Layer>> icicles;
    for (double x = lo + (1.4 * rho); x < hi - (1.4 * rho);) {
        double const f = SeededDraws::real(random, 0.08, 0.16);
        icicles.push_back(icicle({ x, topEdge(x) }, f * h, h));
        // Each round draws a length and then a gap, so icicles stand 0.45 h to 1.3 h apart.
        x += SeededDraws::real(random, 0.45, 1.3) * h;
    }
    // The icicles go first so that the snow hides their roots.
    std::vector<std::shared_ptr<platform::Layer>> result = icicles;

    auto body = platform::GradientLayer::make();
    body->setFrame(box);
    body->setColors({ { 0.6, 0.7, 0.9, 1 }, { 0.84, 0.9, 0.99, 1 }, { 1, 1, 1, 1 } });
    body->setLocations({ 0, 0.38, 0.8 });
    body->setMask(dockart::shape(outline.transformed(platform::AffineTransform::translation(-box.x, -box.y)), GraphicsColor { 0, 0, 0, 1 }));
    result.push_back(body);
    result.push_back(dockart::shape(outline, std::nullopt, GraphicsColor { 0.5, 0.6, 0.82, 0.6 }, std::max(0.009 * h, 0.5)));
    result.push_back(dockart::shape(highlight, std::nullopt, GraphicsColor { 1, 1, 1, 0.9 }, std::max(0.014 * h, 0.8)));

    if (hi - rho >= lo + rho) {
        double const a = 0.055 * h;
        auto const star = dockart::fourPointedStar(a, 0.16 * a);
        for (int i = 0; i < 12; ++i) {
            double const x = SeededDraws::real(random, lo + rho, hi - rho);
            auto glint = dockart::shape(star, GraphicsColor { 1, 1, 1, 1 });
            glint->setPosition({ x, top(x) - (0.025 * h) });
            // Scaled to nothing at rest, so a glint appears only while its sparkle runs. In a
            // cycle of 2 s it is largest at 0.4 s, gone by 0.9 s, and waits out the rest.
            glint->setTransform(platform::Transform3D::scale(0, 0, 1));
            platform::KeyframeAnimation sparkle("transform.scale");
            sparkle.values = { 0.0, 1.0, 0.0, 0.0 };
            sparkle.keyTimes = { 0, 0.2, 0.45, 1 };
            sparkle.duration = SeededDraws::real(random, 1.6, 3.0);
            sparkle.repeatCount = endless;
            sparkle.timeOffset = sparkle.duration * SeededDraws::real(random, 0, 1);
            glint->add(sparkle, "glint");
            result.push_back(glint);
        }
    }
    for (int i = 0; i < 7; ++i) {
        double const x = SeededDraws::real(random, lo + rho, hi - rho);
        // Ends the fall on the snow's surface at x, not on the glass's edge beneath it.
        result.push_back(fallingFlake(random, { x, top(x) }, h, glass.maxY()));
    }
    return result;
}

}
