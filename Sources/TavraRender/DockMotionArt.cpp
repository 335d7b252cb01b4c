/*
 * Builds two looping scenes whose measures follow the glass height: fish with rising bubbles, and
 * one emitter of tinted hearts. A fish is assembled around its own origin with a wagging tail,
 * then sent along a path across the glass; the bubbles come first in the result. Between passes
 * fish and bubbles rest at model positions outside the glass, because an animation changes only
 * what is shown while it runs. The height must be above zero, since counts, rates and durations
 * divide by it.
 */
#include "TavraRender/DockMotionArt.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/Layers/EmitterLayer.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/DockArtLayers.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockMotionArtParts.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tavras {

using platform::GraphicsColor;
using platform::Path;
using platform::Point;

namespace {

constexpr double endless = std::numeric_limits<double>::infinity();

// Draws the fish facing right around the middle of its bounds, so a left-facing one needs only a
// mirror about that middle. Order matters: tail and fin go under the body, which hides their
// joints, while belly, gill and eye go over it.
std::shared_ptr<platform::Layer> makeFish(DockArtRandom& random, double L, RGBAColor c, bool facingRight)
{
    auto fish = platform::Layer::make();
    fish->setBounds({ -L / 2, -L / 2, L, L });
    if (!facingRight)
        fish->setTransform(platform::Transform3D::scale(-1, 1, 1));
    auto const dark = c.mixed({ 0x0A, 0x14, 0x28, 255 }, 0.55);
    auto const light = c.mixed(RGBAColor::white, 0.45);
    auto const mid = light.mixed(c, 0.5);
    double const lw = std::max(0.8, 0.05 * L);
    auto p = [L](double x, double y) { return Point { x * L, y * L }; };

    Path tailPath;
    tailPath.moveTo(p(0, 0));
    tailPath.quadCurveTo(p(-0.12, 0.02), p(-0.3, 0.22));
    tailPath.quadCurveTo(p(-0.18, 0), p(-0.3, -0.22));
    tailPath.quadCurveTo(p(-0.12, -0.02), p(0, 0));
    auto tail = dockart::shape(tailPath, cgColor(mid), cgColor(dark), lw);
    // The tail's path begins at its own origin, so the wag turns it about the joint. At -0.26 L
    // the joint lies inside the body, which reaches back to -0.3 L.
    tail->setPosition(p(-0.26, 0));
    platform::KeyframeAnimation wag("transform.rotation.z");
    // Starting and ending at 0 lets the endless wag repeat without a jump.
    wag.values = { 0.0, 0.35, 0.0, -0.35, 0.0 };
    wag.calculationMode = platform::CalculationMode::cubic;
    wag.duration = random.in(0.56, 0.8);
    wag.repeatCount = endless;
    tail->add(wag, "wag");
    fish->addSublayer(tail);

    Path fin;
    fin.moveTo(p(-0.12, 0.13));
    fin.quadCurveTo(p(-0.06, 0.3), p(0.12, 0.15));
    fish->addSublayer(dockart::shape(fin, cgColor(light), cgColor(dark), lw));

    Path body;
    body.moveTo(p(0.42, 0));
    body.curveTo(p(0.32, 0.27), p(-0.14, 0.2), p(-0.3, 0));
    body.curveTo(p(-0.14, -0.2), p(0.32, -0.27), p(0.42, 0));
    fish->addSublayer(dockart::shape(body, cgColor(c), cgColor(dark), lw));

    Path belly;
    belly.moveTo(p(0.36, -0.04));
    belly.curveTo(p(0.24, -0.19), p(-0.08, -0.15), p(-0.22, -0.03));
    belly.quadCurveTo(p(0.08, -0.02), p(0.36, -0.04));
    fish->addSublayer(dockart::shape(belly, cgColor(light)));

    Path gill;
    gill.moveTo(p(0.06, 0.17));
    gill.quadCurveTo(p(0.12, 0), p(0.06, -0.17));
    fish->addSublayer(dockart::shape(gill, std::nullopt, dockart::withAlpha(dark, 150), 0.05 * L));

    double const eye = 0.065 * L;
    fish->addSublayer(dockart::shape(dockart::circle(p(0.25, 0.04), eye), GraphicsColor { 1, 1, 1, 1 }));
    fish->addSublayer(dockart::shape(dockart::circle({ (0.25 * L) + (0.2 * eye), 0.04 * L }, 0.6 * eye), GraphicsColor { 0.07, 0.08, 0.12, 1 }));
    return fish;
}

std::vector<std::shared_ptr<platform::Layer>> bubbles(DockArtRandom& random, double w, double h)
{
    std::vector<std::shared_ptr<platform::Layer>> result;
    // One bubble for every 1.8 glass heights of width, but at least four: 900 by 50 points gives
    // 10.
    int const k = std::max(4, static_cast<int>(std::floor(w / (1.8 * h))));
    for (int i = 0; i < k; ++i) {
        double const r = random.in(0.02, 0.045) * h;
        auto bubble = dockart::shape(dockart::circle({ 0, 0 }, r), GraphicsColor { 1, 1, 1, 0.18 }, GraphicsColor { 1, 1, 1, 0.75 }, std::max(0.6, 0.25 * r));
        double const x = random.in(0.04 * w, 0.96 * w);
        // The resting place is below the glass: even the bubble's top is near -3 r, so nothing
        // shows while the rise isn't running.
        bubble->setPosition({ x, -4 * r });
        Path rise;
        rise.moveTo({ x, -2 * r });
        rise.curveTo({ x + (0.12 * h), 0.3 * h }, { x - (0.12 * h), 0.7 * h }, { x, h + (2 * r) });
        platform::KeyframeAnimation move("position");
        move.path = rise;
        move.duration = random.in(2.6, 4.2);
        // The cycle is the rise plus a rest of 3 to 12 seconds. The loop also gets a random part
        // of that cycle, so the bubbles don't rise together.
        double const cycle = move.duration + random.in(3, 12);
        bubble->add(dockart::restingLoop(move, cycle, random.in(0, 1) * cycle), "rise");
        result.push_back(bubble);
    }
    return result;
}

}

std::vector<std::shared_ptr<platform::Layer>> DockMotionArt::fish() const
{
    double const w = width, h = height;
    std::array<RGBAColor, 5> const palette { color, color.mixed({ 0xFF, 0x96, 0x3C, 255 }, 0.55), color.mixed({ 0x5A, 0xBE, 0xFF, 255 }, 0.6),
        color.mixed(RGBAColor::white, 0.4), color.mixed({ 0xFF, 0xDC, 0x50, 255 }, 0.6) };
    // One fish for every 2.2 heights of width, held between 4 and 7: 600 by 50 points gives 5,
    // while 900 by 50 would give 8 and is cut to 7.
    int const n = std::clamp(static_cast<int>(std::floor(w / (2.2 * h))), 4, 7);
    auto result = bubbles(*random, w, h);
    for (int i = 0; i < n; ++i) {
        double const L = random->in(0.44, 0.54) * h * size;
        bool const rightwards = i % 2 == 0;
        auto layer = makeFish(*random, L, palette[static_cast<std::size_t>(i % 5)], rightwards);
        double const y = random->in(0.42, 0.58) * h;
        double const A = random->in(0.22, 0.30) * h;
        double const lambda = random->in(2.6, 3.6) * h;
        // Here s is the distance from the edge where the fish enters; a leftward fish mirrors it
        // as w - s. Even with level and swing at their extremes, the wave stays between 0.12 h and
        // 0.88 h.
        auto path = dockart::crossing(
            { rightwards ? -L : w + L, y }, L, w, 6, [&](double s) { return rightwards ? s : w - s; },
            [&](double s) { return y + (A * std::sin(2 * std::numbers::pi * s / lambda)); });
        double const v = random->in(0.9, 1.3);
        // Speed v is in glass heights per second, and the way includes one length beyond both
        // edges: w 600, h 50, L 25 and v 1 take 650 / 50 = 13 seconds.
        auto swim = dockart::along(std::move(path), (w + (2 * L)) / (v * h));
        double const cycle = swim.duration + random->in(0.5, 4.0);
        layer->setPosition({ awayX, y });
        layer->add(dockart::restingLoop(swim, cycle, random->in(0, 1) * cycle), "swim");
        result.push_back(layer);
    }
    return result;
}

platform::ImageHandle const& DockMotionArt::heartPicture()
{
    // A failed bitmap is kept as well: the empty handle then stays for the life of the process and
    // drawing isn't tried again.
    static platform::ImageHandle const picture = [] {
        auto context = platform::DrawingContext::bitmap(32, 32);
        if (!context)
            return platform::ImageHandle {};
        Path heart;
        heart.moveTo({ 16, 4 });
        heart.curveTo({ 9, 10 }, { 3, 14 }, { 3, 20 });
        heart.curveTo({ 3, 28 }, { 13, 30 }, { 16, 24 });
        heart.curveTo({ 19, 30 }, { 29, 28 }, { 29, 20 });
        heart.curveTo({ 29, 14 }, { 23, 10 }, { 16, 4 });
        context->setFillColor({ 1, 1, 1, 1 });
        context->fill(heart);
        return context->makeImage();
    }();
    return picture;
}

std::vector<std::shared_ptr<platform::Layer>> DockMotionArt::hearts() const
{
    double const w = width, h = height;
    auto emitter = platform::EmitterLayer::make();
    emitter->setFrame({ 0, 0, w, h });
    emitter->setEmitterShape(platform::EmitterShape::rectangle);
    emitter->setEmitterPosition({ w / 2, 1 });
    emitter->setEmitterSize({ w, 1 });
    platform::EmitterCell cell;
    cell.name = "heart";
    cell.contents = heartPicture();
    cell.color = cgColor(color);
    cell.redRange = 0.08f;
    cell.blueRange = 0.08f;
    // At 600 by 50 points this is 7.2 hearts a second, so a life of 5 seconds keeps about 36 in
    // the air.
    cell.birthRate = static_cast<float>(0.6 * w / h);
    cell.lifetime = 5;
    cell.velocity = 0.25 * h;
    cell.velocityRange = 0.08 * h;
    cell.emissionLongitude = std::numbers::pi / 2;
    cell.emissionRange = 0.4;
    cell.spinRange = 0.8;
    // Dividing by 32, the picture's side, ties the heart to the glass: at size 1 and contents
    // scale 1 the picture is 0.6 h wide. If the bitmap's size changes, this divisor and the one in
    // the range must follow.
    cell.scale = 0.6 * (h / 32) * size;
    cell.scaleRange = 0.12 * h / 32;
    cell.alphaSpeed = -0.12f;
    emitter->setEmitterCells({ cell });
    return { emitter };
}

}
