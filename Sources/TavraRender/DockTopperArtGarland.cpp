/*
 * Builds the evergreen garland: a rope with needles, berries, lights, baubles and bows, all hung
 * from points on one drape. The drape is computed once and flattened into swags and into 90 spots
 * per swag; needles, berries and lights read the spots, while baubles and bows ask the drape again
 * for a swag's middle or ends. One generator passes through the helpers that need it, so a draw
 * added or moved in a helper changes the pieces made after it. The order of pushing into the
 * result is the stacking order, rope at the back and bows in front.
 */
#include "TavraRender/DockTopperArt.hpp"

#include "Platform/DrawingContext.hpp"
#include "Platform/Layers/GradientLayer.hpp"
#include "TavraRender/ColorBridge.hpp"
#include "TavraRender/DockArtLayers.hpp"
#include "TavraRender/DockArtRandom.hpp"

#include <algorithm>
#include <array>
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
constexpr RGBAColor dusk { 0x19, 0x14, 0x1E, 255 };

// Opacity goes from `from` to `to` and back within 70% of the cycle, then rests. The random
// duration and the random offset into it keep neighbouring lights from pulsing in step. With 1 and
// 0.3, a two-second cycle is dimmest at 0.7 s and full again at 1.4 s.
platform::KeyframeAnimation twinkle(double from, double to, SeededRandom& random)
{
    platform::KeyframeAnimation animation("opacity");
    animation.values = { from, to, from, from };
    animation.keyTimes = { 0, 0.35, 0.7, 1 };
    animation.timingFunction = platform::TimingFunction::easeInEaseOut();
    animation.duration = SeededDraws::real(random, 1.8, 3.2);
    animation.repeatCount = endless;
    animation.timeOffset = animation.duration * SeededDraws::real(random, 0, 1);
    return animation;
}

std::shared_ptr<platform::Layer> berries(Point at, double h, SeededRandom& random)
{
    auto cluster = dockart::holder(at);
    double const b = 0.024 * h;
    // Steps of 2.1 radians are close to 120 degrees, so the berries ring the centre. At 1.1 b out
    // their centres lie about 1.9 b apart before the jitter, a little less than a diameter, which
    // makes them read as one cluster.
    for (int i = 0; i < 3; ++i) {
        double const angle = (2.1 * i) + SeededDraws::real(random, -0.3, 0.3);
        Point const c { 1.1 * b * std::cos(angle), 1.1 * b * std::sin(angle) };
        cluster->addSublayer(dockart::shape(dockart::circle(c, b), cgColor({ 0xC8, 0x18, 0x24, 255 }), cgColor({ 0x6E, 0x0A, 0x14, 255 }),
            0.6 * std::max(0.016 * h, 0.8)));
        cluster->addSublayer(dockart::shape(dockart::circle({ c.x - (0.35 * b), c.y + (0.35 * b) }, 0.3 * b), GraphicsColor { 1, 1, 1, 0.75 }));
    }
    return cluster;
}

// The parts are placed relative to the hanging point at (0, 0), with negative y below it, so that
// the swing on the holder turns string, cap and ball together.
std::shared_ptr<platform::Layer> bauble(Point at, RGBAColor c, double h, SeededRandom& random)
{
    auto layer = dockart::holder(at);
    double const R = 0.085 * h, e = -0.03 * h;
    Path string;
    string.moveTo({ 0, 0 });
    string.lineTo({ 0, e });
    layer->addSublayer(dockart::shape(string, std::nullopt, cgColor({ 0x78, 0x64, 0x3C, 255 }), std::max(0.01 * h, 0.75)));
    auto ball = platform::GradientLayer::make();
    ball->setType(platform::GradientType::radial);
    // The ball spans e - 2.1 R to e - 0.1 R. The cap, from e - 0.22 R to e + 0.08 R, bridges the
    // gap to the string's end, so it has to be added after the ball.
    ball->setFrame({ -R, e - (2.1 * R), 2 * R, 2 * R });
    ball->setColors({ cgColor(c.mixed(RGBAColor::white, 0.6)), cgColor(c), cgColor(c.mixed(dusk, 0.45)) });
    ball->setLocations({ 0, 0.45, 1 });
    // Starting left of and above the ball's middle puts the palest colour under the glint, which
    // lies at about (0.31, 0.69) in the same unit coordinates.
    ball->setStartPoint({ 0.35, 0.68 });
    ball->setEndPoint({ 1.15, 1.45 });
    ball->setMask(dockart::shape(Path::ellipse({ 0, 0, 2 * R, 2 * R }), GraphicsColor { 0, 0, 0, 1 }));
    layer->addSublayer(ball);
    double const w6 = 0.6 * std::max(0.016 * h, 0.8);
    layer->addSublayer(dockart::shape(Path::roundedRect({ -0.32 * R, e - (0.22 * R), 0.64 * R, 0.3 * R }, 0.08 * R, 0.08 * R),
        cgColor({ 0xDA, 0xB4, 0x60, 255 }), cgColor({ 0x78, 0x5A, 0x28, 255 }), w6));
    auto glint = dockart::shape(dockart::fourPointedStar(0.32 * R, 0.16 * 0.32 * R), GraphicsColor { 1, 1, 1, 0.85 });
    glint->setPosition({ -0.38 * R, e - (0.72 * R) });
    layer->addSublayer(glint);
    platform::KeyframeAnimation swing("transform.rotation.z");
    // Radians, with each swing smaller than the last. The first and last values are equal, so the
    // loop restarts without a jump.
    swing.values = { 0.0, 0.12, -0.08, 0.04, 0.0 };
    swing.keyTimes = { 0, 0.25, 0.5, 0.75, 1 };
    swing.timingFunction = platform::TimingFunction::easeInEaseOut();
    swing.duration = SeededDraws::real(random, 2.6, 3.4);
    swing.repeatCount = endless;
    swing.timeOffset = swing.duration * SeededDraws::real(random, 0, 1);
    layer->add(swing, "swing");
    return layer;
}

// Tails come first, then loops, then the knot, because they meet at or near the origin and the
// knot has to cover the joins. It takes no generator, so adding or removing a bow leaves the
// random pieces as they were.
std::shared_ptr<platform::Layer> bow(Point at, double h)
{
    auto layer = dockart::holder(at);
    double const s = 0.13 * h;
    RGBAColor const red { 0xC4, 0x1C, 0x28, 255 };
    auto const E = red.mixed(dusk, 0.45);
    double const w6 = 0.6 * std::max(0.016 * h, 0.8), w7 = 0.7 * std::max(0.016 * h, 0.8);
    for (double q : { -1.0, 1.0 }) {
        Path tail;
        tail.moveTo({ 0.1 * q * s, 0 });
        tail.quadCurveTo({ 0.15 * q * s, -0.6 * s }, { 0.5 * q * s, -1.1 * s });
        tail.lineTo({ 0.28 * q * s, -0.95 * s });
        tail.lineTo({ 0.12 * q * s, -1.08 * s });
        tail.quadCurveTo({ 0.02 * q * s, -0.55 * s }, { 0, 0 });
        layer->addSublayer(dockart::shape(tail, cgColor(E), cgColor(E.mixed(dusk, 0.4)), w6));
    }
    for (double side : { 1.0, -1.0 }) {
        // Mirrors x only, so both loops share one set of control points.
        auto x = [&](double v) { return side * v * s; };
        Path loop;
        loop.moveTo({ 0, 0 });
        loop.curveTo({ x(-0.3), 0.75 * s }, { x(-1.05), 0.7 * s }, { x(-0.95), 0.2 * s });
        loop.curveTo({ x(-0.85), -0.3 * s }, { x(-0.3), -0.3 * s }, { 0, 0 });
        layer->addSublayer(dockart::shape(loop, cgColor(red), cgColor(E), w7));
        Path shine;
        shine.moveTo({ x(-0.2), 0.05 * s });
        shine.quadCurveTo({ x(-0.5), 0.45 * s }, { x(-0.75), 0.25 * s });
        layer->addSublayer(dockart::shape(shine, std::nullopt, dockart::withAlpha(red.mixed(RGBAColor::white, 0.35), 200), std::max(0.08 * s, 0.8)));
    }
    layer->addSublayer(dockart::shape(Path::roundedRect({ -0.2 * s, -0.2 * s, 0.4 * s, 0.4 * s }, 0.12 * s, 0.12 * s), cgColor(red.mixed(dusk, 0.15)), cgColor(E), w7));
    return layer;
}

platform::ImageHandle const& lightPicture()
{
    // Drawn on first use and kept for the life of the process, so the lights share one picture. If
    // the bitmap can't be made, the empty handle is kept as well and the drawing isn't tried
    // again.
    static platform::ImageHandle const picture = [] {
        auto context = platform::DrawingContext::bitmap(64, 64);
        if (!context)
            return platform::ImageHandle {};
        GraphicsColor const warm { 1, 206.0 / 255, 120.0 / 255, 1 };
        // Keeps the warm colour all the way down to alpha 0, so the rim of the glow fades out
        // without shifting in hue.
        auto at = [&](double alpha) { return GraphicsColor { warm.red, warm.green, warm.blue, alpha / 255 }; };
        context->drawRadialGradient({ { 0, { 1, 1, 1, 1 } }, { 0.1, at(235) }, { 0.4, at(80) }, { 1, at(0) } }, { 32, 32 }, 0, { 32, 32 }, 32);
        return context->makeImage();
    }();
    return picture;
}

}

Path DockTopperArt::path(DockGarland::Drape const& drape)
{
    Path rope;
    for (auto const& run : drape.runs) {
        // run.back() below needs at least one swag.
        if (run.empty())
            continue;
        bool first = true;
        auto to = [&](DockGarland::Spot const& spot) {
            if (first)
                rope.moveTo({ spot.x, spot.y });
            else
                rope.lineTo({ spot.x, spot.y });
            first = false;
        };
        // Each swag gives 16 points, from 0 to 15/16. Its end is left to the next swag's start,
        // and only the last swag of the run adds its own end, so a run of two swags gives 33
        // points.
        for (auto const& swag : run)
            for (int k = 0; k < 16; ++k)
                to(drape.spot(swag, k / 16.0));
        to(drape.spot(run.back(), 1));
    }
    return rope;
}

std::vector<std::shared_ptr<platform::Layer>> DockTopperArt::evergreenGarland() const
{
    SeededRandom random(garlandSeed);
    double const h = glass.height;
    auto const drape = DockGarland::drape(DockDecoration::TopperPlacement::top, { glass.x, glass.y, glass.width, glass.height }, cornerRadius,
        { 0.28, 2.3, 0.17 });
    std::vector<DockGarland::Range> swags;
    for (auto const& run : drape.runs)
        swags.insert(swags.end(), run.begin(), run.end());
    std::vector<DockGarland::Spot> spots;
    for (auto const& swag : swags)
        for (int k = 0; k < 90; ++k)
            spots.push_back(drape.spot(swag, k / 90.0));

    std::array<Path, 4> needles;
    for (auto const& spot : spots) {
        // Nine needles at 90 spots make 810 per swag. Collecting them in four paths, one per
        // green, needs four layers instead of one for each needle.
        for (int i = 0; i < 9; ++i) {
            double const a = SeededDraws::real(random, 0, 2 * pi);
            double const dx = SeededDraws::real(random, -1, 1);
            double const dy = SeededDraws::real(random, -1, 1);
            // n runs from 0 to 10, so n / 3 picks each of the first three paths three times in
            // eleven and the last, palest one twice. Those palest needles (n of 9 or 10) are also
            // cut to 0.7 of their length.
            int const n = SeededDraws::below(random, 11);
            double const length = h * SeededDraws::real(random, 0.06, 0.1) * (n >= 9 ? 0.7 : 1);
            Point const from { spot.x + (0.03 * h * dx), spot.y + (0.03 * h * dy) };
            auto& path = needles[static_cast<std::size_t>(n / 3)];
            path.moveTo(from);
            path.lineTo({ from.x + (length * std::cos(a)), from.y + (length * std::sin(a)) });
        }
    }

    std::vector<std::shared_ptr<platform::Layer>> result;
    result.push_back(dockart::shape(path(drape), std::nullopt, cgColor({ 0x0E, 0x2E, 0x1E, 255 }), 0.13 * h));
    constexpr std::array<RGBAColor, 4> greens { { { 0x14, 0x42, 0x2A, 255 }, { 0x22, 0x60, 0x36, 255 }, { 0x3A, 0x80, 0x42, 255 }, { 0x68, 0xA8, 0x5C, 255 } } };
    for (std::size_t i = 0; i < needles.size(); ++i)
        result.push_back(dockart::shape(needles[i], std::nullopt, cgColor(greens[i]), std::max(0.014 * h, 0.75)));
    // Berries and lights walk the same spots with different strides, so they don't pair up all
    // along the rope. On a single swag, berries fall at 7, 26, 45, 64 and 83, and lights at 2, 14
    // and so on to 86, eight in all.
    for (std::size_t i = 7; i < spots.size(); i += 19)
        result.push_back(berries({ spots[i].x, spots[i].y }, h, random));
    for (std::size_t i = 2; i < spots.size(); i += 12) {
        auto light = platform::Layer::make();
        light->setContents(lightPicture());
        light->setBounds({ 0, 0, 0.2 * h, 0.2 * h });
        light->setPosition({ spots[i].x + (0.03 * h * SeededDraws::real(random, -1, 1)), spots[i].y });
        light->add(twinkle(1, 0.3, random), "twinkle");
        result.push_back(light);
    }
    constexpr std::array<RGBAColor, 3> baubles { { { 0xE8, 0xB6, 0x40, 255 }, { 0xBA, 0x1E, 0x2C, 255 }, { 0xD2, 0xD6, 0xE2, 255 } } };
    for (std::size_t i = 0; i < swags.size(); ++i) {
        auto const spot = drape.spot(swags[i], 0.5);
        result.push_back(bauble({ spot.x, spot.y }, baubles[i % 3], h, random));
    }
    for (auto const& swag : swags) {
        auto const spot = drape.spot(swag, 0);
        result.push_back(bow({ spot.x, spot.y }, h));
    }
    // The loop above ties a bow at the start of each swag, so the far end of the last one needs
    // its own. back() must not be called when the drape gave no swags.
    if (!swags.empty()) {
        auto const spot = drape.spot(swags.back(), 1);
        result.push_back(bow({ spot.x, spot.y }, h));
    }
    return result;
}

}
