/*
 * Builds the layer tree for a small group of butterflies that cross the area once. One helper
 * draws a butterfly about its own origin and returns both the whole layer and the wing layer
 * inside it; the flight code then moves the first along a wavy path and squeezes the second for
 * the wing beat. The butterflies of one call share a direction and a tilt, while size, height,
 * wave, speed and start are drawn for each from the art's random source.
 */
#include "TavraRender/DockMotionArt.hpp"

#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/DockArtLayers.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockMotionArtParts.hpp"
#include "TavraRender/EpisodicLoops.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavras {

using platform::GraphicsColor;
using platform::Path;
using platform::Point;

namespace {

constexpr double pi = std::numbers::pi;

// `wings` is a child of `layer`, so it follows the flight and the tilt. Body and antennae are its
// siblings and keep their width while the wings are squeezed.
struct Butterfly {
    std::shared_ptr<platform::Layer> layer;
    std::shared_ptr<platform::Layer> wings;
};

// Facing +y, drawn about its origin in units of the half-span.
Butterfly makeButterfly(double S, RGBAColor c)
{
    double const u = S / 2;
    auto const dark = c.mixed({ 0x19, 0x14, 0x1E, 255 }, 0.5);
    auto const light = c.mixed(RGBAColor::white, 0.35);
    GraphicsColor const body { 50.0 / 255, 40.0 / 255, 55.0 / 255, 1 };
    double const lw = std::max(0.8, 0.05 * S);

    auto wings = platform::Layer::make();
    // One wing side is drawn for sigma = 1 and mirrored in x for -1. The hind wing goes in before
    // the fore wing, which therefore overlaps it at the root.
    for (double sigma : { -1.0, 1.0 }) {
        auto p = [&](double x, double y) { return Point { sigma * x * u, y * u }; };
        Path hind;
        hind.moveTo(p(0.05, -0.02));
        hind.curveTo(p(0.7, -0.05), p(0.8, -0.5), p(0.55, -0.62));
        hind.curveTo(p(0.35, -0.75), p(0.1, -0.5), p(0.04, -0.2));
        hind.closeSubpath();
        wings->addSublayer(dockart::shape(hind, cgColor(light), cgColor(dark), lw));
        Path fore;
        fore.moveTo(p(0.05, 0.05));
        fore.curveTo(p(0.3, 0.75), p(0.75, 0.95), p(0.95, 0.62));
        fore.curveTo(p(1.1, 0.25), p(0.6, -0.02), p(0.06, -0.05));
        fore.closeSubpath();
        wings->addSublayer(dockart::shape(fore, cgColor(c), cgColor(dark), lw));
        wings->addSublayer(dockart::shape(dockart::circle(p(0.62, 0.48), 0.13 * u), GraphicsColor { 1, 1, 1, 0.9 }));
        wings->addSublayer(dockart::shape(dockart::circle(p(0.34, -0.36), 0.08 * u), dockart::withAlpha(dark, 200)));
    }

    auto layer = platform::Layer::make();
    layer->addSublayer(wings);
    layer->addSublayer(dockart::shape(Path::roundedRect({ -0.07 * u, -0.42 * u, 0.14 * u, 0.8 * u }, 0.07 * u, 0.07 * u), body));
    Path antennae;
    antennae.moveTo({ -0.03 * u, 0.36 * u });
    antennae.quadCurveTo({ -0.04 * u, 0.6 * u }, { -0.24 * u, 0.68 * u });
    antennae.moveTo({ 0.03 * u, 0.36 * u });
    antennae.quadCurveTo({ 0.04 * u, 0.6 * u }, { 0.24 * u, 0.68 * u });
    layer->addSublayer(dockart::shape(antennae, std::nullopt, body, std::max(0.5, 0.04 * u)));
    for (double side : { -1.0, 1.0 })
        layer->addSublayer(dockart::shape(dockart::circle({ side * 0.24 * u, 0.68 * u }, 0.05 * u), body));
    return { layer, wings };
}

}

std::shared_ptr<platform::Layer> DockMotionArt::flutter(double now) const
{
    double const w = width, h = height;
    auto flight = platform::Layer::make();
    flight->setName("butterflies");
    bool const rightward = random->coin();
    // The art faces +y, so a negative (clockwise) turn leans the head to the right and a positive
    // one to the left, matching the flight direction.
    double const tilt = rightward ? -0.25 : 0.25;
    // Turns distance along the flight into an x, so the leftward path is the mirror image of the
    // rightward one: s = 0 becomes w.
    auto x = [&](double s) { return rightward ? s : w - s; };
    std::array<RGBAColor, 4> const palette { color, color.mixed({ 0xFF, 0xC8, 0x46, 255 }, 0.6), color.mixed({ 0x78, 0xAA, 0xFF, 255 }, 0.6),
        color.mixed(RGBAColor::white, 0.35) };
    int const n = 3 + random->below(3);
    double const t0 = now + 0.05;
    for (int i = 0; i < n; ++i) {
        double const S = random->in(0.6, 0.72) * h * size;
        auto [layer, wings] = makeButterfly(S, palette[static_cast<std::size_t>(i % 4)]);
        layer->setTransform(platform::Transform3D::rotation(tilt));
        double const b = random->in(0.38, 0.62) * h;
        double const A = random->in(0.14, 0.22) * h;
        double const phi = random->in(0, 2 * pi);
        double const lambda = random->in(1.6, 2.6) * h;
        // The margin S is twice the half-span, so the path begins and ends with the butterfly
        // wholly outside the area. A long wave of amplitude A carries a smaller, quicker one of
        // 0.05 h.
        auto path = dockart::crossing({ x(-S), b + (A * std::sin(phi)) }, S, w, 4, x, [&](double s) {
            return b + (A * std::sin((2 * pi * s / lambda) + phi)) + (0.05 * h * std::sin(2 * pi * s / (0.45 * h)));
        });
        double const v = random->in(0.8, 1.15);
        // Horizontal distance over speed, with the speed in heights per second: w = 1000, h = 60,
        // S = 40 and v = 1 give 1080 / 60 = 18 seconds.
        double const d = (w + (2 * S)) / (v * h);
        double const begin = t0 + random->in(0, 3);
        // The flight runs once and has no forwards fill, so this parked position is what counts as
        // soon as it ends.
        layer->setPosition({ visitorAwayX, 0 });

        auto move = dockart::along(std::move(path), d);
        platform::KeyframeAnimation flap("transform.scale.x");
        flap.values = { 1.0, 0.25, 1.0 };
        flap.keyTimes = { 0, 0.5, 1 };
        flap.duration = random->in(0.24, 0.32);
        // Rounded up so that the wings don't stop before the flight does: 18 s at 0.28 s a beat is
        // 64.3, so 65 beats.
        flap.repeatCount = std::ceil(d / flap.duration);
        for (platform::Animation* animation : std::initializer_list<platform::Animation*> { &move, &flap }) {
            animation->beginTime = begin;
            // Holds the first keyframe until `begin`, so a late starter waits at the start of its
            // path.
            animation->fillMode = platform::FillMode::backwards;
            EpisodicLoops::limitFrameRate(*animation);
        }
        layer->add(move, "flutter");
        wings->add(flap, "flap");
        flight->addSublayer(layer);
    }
    return flight;
}

}
