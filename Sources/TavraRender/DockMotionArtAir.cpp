/*
 * Builds a gust of leaves that crosses the glass once, and a snow scene that runs endlessly, along
 * with the snow's bitmaps. In the gust a holder carries the leaf along its path and spins it,
 * while the leaf inside flips; these animations share one start time. The snow is a list of layers
 * from back to front: sky, drift, glints, then an emitter with two kinds of cell. Distances and
 * speeds are multiples of the glass height, which must be above zero because counts, rates and
 * durations divide by it.
 */
#include "TavraRender/DockMotionArt.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/GradientLayer.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/DockArtLayers.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockLeafArt.hpp"
#include "TavraRender/DockMotionArtParts.hpp"
#include "TavraRender/EpisodicLoops.hpp"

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

// Steps of every arm of the crystal, in picture points about its centre.
void strokeCrystalArms(platform::DrawingContext& context, GraphicsColor color, double stemWidth, double branchWidth)
{
    context.setStrokeColor(color);
    for (int k = 0; k < 6; ++k) {
        // The saved state undoes the rotation after every arm; without it the angles would add up
        // instead of stepping by 60 degrees. The caller must have moved the origin to the
        // picture's centre.
        context.save();
        context.rotate(k * pi / 3);
        Path stem;
        stem.moveTo({ 0, 0 });
        stem.lineTo({ 0, 27 });
        context.setLineWidth(stemWidth);
        context.stroke(stem);
        Path branches;
        for (auto [from, x, y] : { std::array { 11.0, 8.0, 18.2 }, std::array { 19.0, 6.0, 24.4 } }) {
            for (double side : { -1.0, 1.0 }) {
                branches.moveTo({ 0, from });
                branches.lineTo({ side * x, y });
            }
        }
        context.setLineWidth(branchWidth);
        context.stroke(branches);
        context.restore();
    }
}

}

platform::ImageHandle const& DockMotionArt::crystalPicture()
{
    static platform::ImageHandle const picture = [] {
        auto context = platform::DrawingContext::bitmap(64, 64);
        if (!context)
            return platform::ImageHandle {};
        context->translate(32, 32);
        context->setLineCap(platform::LineCap::round);
        // The wide bluish pass must come before the narrow white one, which then leaves a rim of
        // (5.4 - 3) / 2 = 1.2 pixels on both sides of a stem, and the same on the branches. With
        // its round cap a stem ends at 27 + 2.7 = 29.7, inside the half side of 32.
        strokeCrystalArms(*context, { 0.5, 0.64, 0.9, 0.75 }, 5.4, 4.6);
        strokeCrystalArms(*context, { 1, 1, 1, 1 }, 3, 2.2);
        return context->makeImage();
    }();
    return picture;
}

platform::ImageHandle DockMotionArt::flakePicture()
{
    auto context = platform::DrawingContext::bitmap(32, 32);
    if (!context)
        return nullptr;
    // The last stop is fully transparent at radius 16, the picture's half side, so the dot fades
    // out before the square edge could show.
    context->drawRadialGradient({ { 0, { 1, 1, 1, 1 } }, { 0.3, { 1, 1, 1, 235.0 / 255 } }, { 0.6, { 1, 1, 1, 80.0 / 255 } }, { 1, { 1, 1, 1, 0 } } },
        { 16, 16 }, 0, { 16, 16 }, 16);
    return context->makeImage();
}

std::shared_ptr<platform::Layer> DockMotionArt::gust(double now) const
{
    double const w = width, h = height;
    auto leaves = platform::Layer::make();
    leaves->setName("leaves");
    // One toss sets the direction for the whole gust; the mirrored x lets the rest of the code
    // treat both directions alike.
    bool const rightward = random->coin();
    auto x = [&](double s) { return rightward ? s : w - s; };
    int const n = 14 + random->below(6);
    double const t0 = now + 0.05;
    for (int i = 0; i < n; ++i) {
        double const L = random->in(0.22, 0.30) * h * size;
        auto const kind = random->below(3) == 0 ? DockLeafArt::Kind::maple : DockLeafArt::Kind::oval;
        auto const colour = DockLeafArt::autumn[static_cast<std::size_t>(random->below(6))];
        auto leaf = DockLeafArt::leaf(kind, L, colour);
        // Moves the leaf's middle onto the holder's origin, so the holder spins it about its
        // middle and not about the stem.
        leaf->setPosition({ -L / 2, 0 });
        auto holder = platform::Layer::make();
        holder->addSublayer(leaf);

        double const b = random->in(0.12, 0.88) * h;
        double const A = random->in(0.1, 0.22) * h;
        double const lambda = random->in(1.6, 3.0) * h;
        double const phi = random->in(0, 2 * pi);
        auto path = dockart::crossing({ x(-2 * L), b + (A * std::sin(phi)) }, 2 * L, w, 5, x,
            [&](double s) { return b + (A * std::sin((2 * pi * s / lambda) + phi)); });
        double const v = random->in(1.7, 2.4);
        // The way runs from 2 L before one edge to 2 L past the other: w 600, h 50, L 12.5 and v 2
        // take 650 / 100 = 6.5 seconds.
        double const d = (w + (4 * L)) / (v * h);
        double const begin = t0 + random->in(0, 2.5);
        // Once the flight ends, the layer shows this model position again, so the leaf vanishes
        // instead of jumping back into the glass.
        holder->setPosition({ visitorAwayX, 0 });

        auto blow = dockart::along(std::move(path), d);
        platform::BasicAnimation spin("transform.rotation.z");
        double const a = random->in(0, 2 * pi);
        double const turn = random->in(4, 9);
        spin.fromValue = a;
        // The leaf rolls the way it travels: with y upwards, a falling angle turns clockwise,
        // which suits a rightward flight.
        spin.toValue = rightward ? a - turn : a + turn;
        spin.duration = d;
        platform::KeyframeAnimation flip("transform.scale.y");
        flip.values = { 1.0, -1.0, 1.0 };
        flip.duration = random->in(0.9, 1.6);
        // Rounding up keeps the flip going at least as long as the flight: 6.5 seconds at 1.2 a
        // flip gives 6 flips, or 7.2 seconds.
        flip.repeatCount = std::ceil(d / flip.duration);
        for (platform::Animation* animation : std::initializer_list<platform::Animation*> { &blow, &spin, &flip }) {
            animation->beginTime = begin;
            // Until its start, up to 2.5 seconds after the first possible one, a leaf holds the
            // first values of its animations and so waits just outside the edge.
            animation->fillMode = platform::FillMode::backwards;
            EpisodicLoops::limitFrameRate(*animation);
        }
        holder->add(blow, "blow");
        holder->add(spin, "spin");
        leaf->add(flip, "flip");
        leaves->addSublayer(holder);
    }
    return leaves;
}

std::vector<std::shared_ptr<platform::Layer>> DockMotionArt::crystalSnow() const
{
    double const w = width, h = height;
    auto const tint = cgColor(color.mixed(RGBAColor::white, 0.85));
    std::vector<std::shared_ptr<platform::Layer>> result;

    auto sky = platform::GradientLayer::make();
    sky->setFrame({ 0, 0, w, h });
    sky->setColors({ { 0.2, 0.3, 0.5, 0.55 }, { 0.34, 0.44, 0.64, 0.4 } });
    sky->setStartPoint({ 0.5, 0 });
    sky->setEndPoint({ 0.5, 1 });
    result.push_back(sky);

    Path outline;
    outline.moveTo({ 0, 0 });
    for (int k = 0; 3.0 * k <= w; ++k) {
        double const x = 3.0 * k;
        // A long wave and a finer ripple shape the snow's surface, between 0.095 h and 0.205 h
        // above the lower edge. The glints below repeat the long wave, so a change to it belongs
        // in both places.
        outline.lineTo({ x, (h * (0.15 + (0.04 * std::sin(x / (0.8 * h))) + (0.015 * std::sin(x / (0.21 * h))))) + 1 });
    }
    outline.lineTo({ w, 0 });
    outline.closeSubpath();
    auto drift = platform::GradientLayer::make();
    drift->setFrame({ 0, -1, w, 0.2 * h });
    drift->setColors({ { 0.66, 0.76, 0.94, 0.95 }, { 1, 1, 1, 0.95 } });
    // The outline runs from y = −1 in the area; one point up puts it in the drift's own coordinates.
    drift->setMask(dockart::shape(outline, GraphicsColor { 0, 0, 0, 1 }));
    result.push_back(drift);

    int const m = std::max(6, static_cast<int>(std::floor(w / (1.2 * h))));
    double const s = 0.035 * h;
    auto const star = dockart::fourPointedStar(s, 0.16 * s);
    for (int i = 0; i < m; ++i) {
        auto glint = dockart::shape(star, GraphicsColor { 1, 1, 1, 1 });
        double const x = random->in(0, w);
        // The same long wave as the drift, but 0.02 h lower. The ripple takes away at most 0.015
        // h, so a glint's centre stays at least 0.005 h under the surface.
        glint->setPosition({ x, h * (0.13 + (0.04 * std::sin(x / (0.8 * h)))) });
        // At model scale zero a glint can't be seen unless its animation is running.
        glint->setTransform(platform::Transform3D::scale(0, 0));
        platform::KeyframeAnimation sparkle("transform.scale");
        sparkle.values = { 0.0, 1.0, 0.0, 0.0 };
        // Grows until 15 percent, is gone by 35 and rests for the remainder: in a 2 second loop it
        // peaks at 0.3 and ends at 0.7 seconds. The random time offset keeps the glints out of
        // step.
        sparkle.keyTimes = { 0, 0.15, 0.35, 1 };
        sparkle.duration = random->in(2, 4);
        sparkle.repeatCount = std::numeric_limits<double>::infinity();
        sparkle.timeOffset = random->in(0, 1) * sparkle.duration;
        glint->add(sparkle, "glint");
        result.push_back(glint);
    }

    auto snow = platform::EmitterLayer::make();
    snow->setFrame({ 0, 0, w, h });
    snow->setEmitterShape(platform::EmitterShape::rectangle);
    snow->setEmitterPosition({ w / 2, h - 1 });
    snow->setEmitterSize({ w, 1 });
    platform::EmitterCell flake;
    flake.name = "flake";
    flake.contents = flakePicture();
    flake.color = tint;
    // At 600 by 50 points this makes 24 flakes a second, against 8.4 crystals. In its life a flake
    // falls about 0.16 × 8 = 1.28 heights and a crystal 0.32 × 5 = 1.6, enough to cross the glass.
    flake.birthRate = static_cast<float>(2 * w / h);
    flake.lifetime = 8;
    flake.velocity = 0.16 * h;
    flake.velocityRange = 0.05 * h;
    flake.emissionLongitude = -pi / 2;
    flake.emissionRange = 0.2;
    flake.xAcceleration = 0.02 * h;
    // The divisor is the side of the flake's picture, 32 pixels, and the crystal's below is 64;
    // both must match their bitmaps for the sizes to stay fractions of the height.
    flake.scale = 0.07 * h / 32;
    flake.scaleRange = 0.02 * h / 32;
    flake.alphaSpeed = -0.05f;
    platform::EmitterCell crystal;
    crystal.name = "crystal";
    crystal.contents = crystalPicture();
    crystal.color = tint;
    crystal.birthRate = static_cast<float>(0.7 * w / h);
    crystal.lifetime = 5;
    crystal.velocity = 0.32 * h;
    crystal.velocityRange = 0.08 * h;
    crystal.emissionLongitude = -pi / 2;
    crystal.emissionRange = 0.3;
    crystal.xAcceleration = 0.04 * h;
    crystal.spin = 0.6;
    crystal.spinRange = 1.2;
    crystal.scale = 0.22 * h / 64;
    crystal.scaleRange = 0.06 * h / 64;
    snow->setEmitterCells({ flake, crystal });
    result.push_back(snow);
    return result;
}

}
