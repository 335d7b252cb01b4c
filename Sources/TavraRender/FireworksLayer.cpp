/*
 * Builds fireworks as layers whose emitter cells and flight path are all set up in advance. `make`
 * sizes a container, asks `launchers` how many emitters the area gets, and gives each one a
 * schedule drawn from its own seed. `launcher` turns that schedule into two parts that must share
 * one clock: cells from `shellCells`, which say when sparks are born, and a keyframe path, which
 * says where the emitter is at that moment. `setStrength` later works on the finished container
 * through its sublayers' birth rates.
 */
#include "TavraRender/FireworksLayer.hpp"

#include "TavraRender/EmitterCellSprite.hpp"
#include "TavraRender/ParticleArt.hpp"
#include "TavraRender/ParticleArtDrawing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace tavras {

namespace {

    using platform::EmitterCell;
    using platform::GraphicsColor;
    using Kind = FireworkShell::Kind;

    struct Palette {
        Sprite sprite;
        GraphicsColor bloom;
    };

    // Built on the first call and kept, so the sprites are made once and the reference stays
    // valid. Shell colours index this list, which is why `make` passes `paletteCount` to the
    // schedule.
    std::vector<Palette> const& palettes()
    {
        static std::vector<Palette> const list = [] {
            static constexpr std::array<GraphicsColor, FireworksLayer::paletteCount> colours { {
                { 1.0, 0.72, 0.22, 1 },
                { 1.0, 0.32, 0.42, 1 },
                { 0.3, 0.72, 1.0, 1 },
                { 0.66, 0.42, 1.0, 1 },
                { 0.35, 0.95, 0.5, 1 },
                { 0.74, 0.82, 1.0, 1 },
            } };
            std::vector<Palette> made;
            for (auto const& c : colours)
                made.push_back({ ParticleArt::burstSpark(c), { (c.red * 0.5) + 0.5, (c.green * 0.5) + 0.5, (c.blue * 0.5) + 0.5, 0.22 } });
            return made;
        }();
        return list;
    }

    using particleart::gray;

    // Sparks thrown in every direction, starting at `begin`. `count` is a rate per second, not a
    // number of sparks: 4800 over the cell's 0.05 seconds gives about 240. `height` scales the
    // downward pull, so the fall keeps its proportion on small and large areas.
    EmitterCell burst(int palette, float count, double begin, double speed, double height)
    {
        EmitterCell cell = cellShowing(palettes()[static_cast<std::size_t>(palette)].sprite);
        cell.beginTime = begin;
        cell.duration = 0.05;
        cell.birthRate = count;
        cell.color = gray(0.94, 1);
        cell.redRange = 0.06F;
        cell.greenRange = 0.06F;
        cell.blueRange = 0.06F;
        cell.lifetime = 1.8F;
        cell.lifetimeRange = 0.4F;
        cell.velocity = speed;
        cell.velocityRange = 0.12 * speed;
        cell.emissionRange = 2 * std::numbers::pi;
        cell.yAcceleration = -0.05 * height;
        cell.scale = 0.9;
        cell.scaleRange = 0.15;
        cell.scaleSpeed = -0.25;
        cell.alphaSpeed = -0.5F;
        return cell;
    }

    // A dimmer, smaller second wave that begins as the burst's 0.05 seconds end. A third of the
    // rate over three times the duration keeps the total: 1920 / 3 * 0.15 = 96 sparks, the same as
    // 1920 * 0.05.
    EmitterCell afterglow(int palette, float count, double burstTime, double speed, double height)
    {
        EmitterCell cell = burst(palette, count / 3, burstTime + 0.05, speed, height);
        cell.duration = 0.15;
        cell.color = gray(0.94, 0.55);
        cell.scale = 0.6;
        cell.lifetime = 1.3F;
        return cell;
    }

    // The cells of one shell: trail and head while it climbs, then the burst for its kind, then a
    // flash unless `calm`. Begin times are in the launcher layer's looping time.
    std::vector<EmitterCell> shellCells(FireworkShell const& shell, double height, bool calm)
    {
        double const launch = shell.launch;
        double const burstTime = shell.burst();
        // With a radius of 0.18 and a height of 900 the speed is 0.18 * 900 / 0.9 = 180 points per
        // second.
        double const speed = shell.radius * height / 0.9;
        auto const flight = static_cast<float>(shell.flight);

        EmitterCell trail = cellShowing(palettes()[0].sprite);
        trail.beginTime = launch;
        trail.duration = shell.flight;
        trail.birthRate = (90 * flight) / flight;
        trail.color = gray(1, 0.6);
        trail.lifetime = 0.7F;
        trail.lifetimeRange = 0.25F;
        trail.velocity = 18;
        trail.velocityRange = 14;
        trail.emissionLongitude = -std::numbers::pi / 2;
        trail.emissionRange = 0.5;
        trail.yAcceleration = -0.025 * height;
        trail.scale = 0.3;
        trail.scaleSpeed = -0.2;
        trail.alphaSpeed = -0.55F;

        EmitterCell head = cellShowing(ParticleArt::spark());
        head.beginTime = launch;
        head.duration = shell.flight;
        head.birthRate = (40 * flight) / flight;
        head.color = { 1.0, 0.93, 0.8, 1 };
        head.lifetime = 0.12F;
        head.scale = 0.5;

        std::vector<EmitterCell> cells { trail, head };
        switch (shell.kind) {
        case Kind::peony:
            cells.push_back(burst(shell.color, 4800, burstTime, speed, height));
            cells.push_back(afterglow(shell.color, 1920, burstTime, speed, height));
            break;
        case Kind::twoTone:
            cells.push_back(burst(shell.color, 2400, burstTime, speed, height));
            cells.push_back(burst(shell.second, 2400, burstTime, speed, height));
            cells.push_back(afterglow(shell.second, 1920, burstTime, speed, height));
            break;
        case Kind::ring: {
            cells.push_back(burst(shell.color, 1440, burstTime, speed, height));
            // Every spark equally fast draws a ring.
            EmitterCell ring = burst(shell.second, 3360, burstTime, speed, height);
            // Faster but shorter lived than the burst: 1.3 * 1.4 = 1.82 against 1.8, so before
            // gravity the ring ends about as far out as an average burst spark.
            ring.velocity = 1.3 * speed;
            ring.velocityRange = 0;
            ring.lifetime = 1.4F;
            ring.lifetimeRange = 0.15F;
            cells.push_back(ring);
            break;
        }
        case Kind::crackle: {
            EmitterCell crackle = burst(0, 3840, burstTime, speed, height);
            crackle.lifetime = 1.7F;
            EmitterCell spark = cellShowing(ParticleArt::spark());
            spark.color = gray(1, 1);
            spark.beginTime = 0.7;
            spark.birthRate = 9;
            spark.lifetime = 0.07F;
            spark.scale = 1.3;
            // Nested, so the flying sparks themselves give off the short white flickers.
            crackle.emitterCells = { spark };
            cells.push_back(crackle);
            break;
        }
        }
        if (!calm) {
            EmitterCell flash = cellShowing(ParticleArt::glowDot());
            flash.beginTime = burstTime;
            flash.duration = 0.05;
            flash.birthRate = 20;
            flash.color = palettes()[static_cast<std::size_t>(shell.color)].bloom;
            flash.lifetime = 0.5F;
            flash.scale = 0.005 * height;
            flash.scaleSpeed = 0.008 * height;
            flash.alphaSpeed = -2;
            cells.push_back(flash);
        }
        return cells;
    }

}

// Count and gap are tied: count / density keeps the shells per second in step with the area even
// after rounding up. At a height of 300 or more, a width of 1500 gives density 0.6, ceil(3.9) = 4
// launchers and a gap of 4 / 0.6, about 6.7. A width of 400 or less gives 0.16, so 2 launchers and
// a gap of 12.5.
FireworksLayer::Launchers FireworksLayer::launchers(platform::Size area)
{
    double density = std::max(area.width, 400.0) / 1500 * 0.6;
    // A short strip gets the density of a 2500-point-wide area.
    if (area.height < 300 && density <= 1)
        density = 1;
    int const count = std::max(static_cast<int>(std::ceil(6.5 * density)), 2);
    return { count, std::max(count / density, 6.5) };
}

std::uint64_t FireworksLayer::systemSeed()
{
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

std::shared_ptr<platform::Layer> FireworksLayer::make(platform::Size area, double margin, bool calm, Seeds const& seeds)
{
    auto container = platform::Layer::make();
    container->setFrame({ -margin, -margin, area.width + (2 * margin), area.height + (2 * margin) });
    auto const plan = launchers(area);
    for (int i = 0; i < plan.count; ++i) {
        FireworkSchedule const schedule(seeds(), plan.meanGap, paletteCount, shellsPerLauncher, calm);
        auto layer = launcher(schedule, area, margin, calm);
        // Same size as the container, because `launcher` places its points with the margin already
        // added.
        layer->setFrame(container->bounds());
        container->addSublayer(layer);
    }
    return container;
}

// Needs at least one shell, as the flight starts from `front()`, and a schedule whose times rise
// and stay within its duration.
std::shared_ptr<platform::EmitterLayer> FireworksLayer::launcher(FireworkSchedule const& schedule, platform::Size area, double margin, bool calm)
{
    double const w = area.width;
    double const h = area.height;
    auto layer = platform::EmitterLayer::make();
    layer->setActions({ "birthRate", "hidden" });
    layer->setEmitterShape(platform::EmitterShape::point);
    // The layer's time loops with the schedule, so every cell's begin time recurs.
    layer->setDuration(schedule.duration());
    layer->setRepeatCount(std::numeric_limits<float>::infinity());

    std::vector<EmitterCell> cells;
    for (auto const& shell : schedule.shells()) {
        auto more = shellCells(shell, h, calm);
        cells.insert(cells.end(), more.begin(), more.end());
    }
    layer->setEmitterCells(std::move(cells));

    auto point = [&](double fx, double fy) { return platform::Point { (fx * w) + margin, (fy * h) + margin }; };
    // Half a margin below the visible bottom.
    double const hidden = (-0.5 * margin / h * h) + margin;
    auto const& shells = schedule.shells();
    double const duration = schedule.duration();
    platform::KeyframeAnimation flight("emitterPosition");
    std::vector<double> times;
    auto key = [&](double time, platform::Point at, platform::TimingFunction timing) {
        times.push_back(time);
        flight.values.emplace_back(at);
        flight.timingFunctions.push_back(timing);
    };
    auto const linear = platform::TimingFunction::linear();
    platform::Point const start { (shells.front().launchX * w) + margin, hidden };
    key(0, start, linear);
    for (auto const& shell : shells) {
        key(shell.launch, { (shell.launchX * w) + margin, hidden }, platform::TimingFunction::controlPoints(0.2, 0.55, 0.4, 1.0));
        key(shell.burst(), point(shell.burstX, shell.burstY), linear);
        // Holds a moment, then glides straight to the next launch point.
        key(shell.burst() + 0.1, point(shell.burstX, shell.burstY), linear);
    }
    // Ends where it began, so the loop has no jump.
    key(duration, start, linear);
    // A timing function covers the stretch after its key, so the last key has none: five shells
    // give 17 keys and 16 functions.
    flight.timingFunctions.pop_back();
    for (double t : times)
        flight.keyTimes.push_back(t / duration);
    flight.duration = duration;
    flight.repeatCount = std::numeric_limits<double>::infinity();
    // A whole loop in the past keeps the flight in phase with the cells: both are at their start
    // at layer time 0.
    flight.beginTime = -duration;
    layer->add(flight, "flight");
    return layer;
}

// The first launchers stay on and the later ones drop out, so a changed strength does not
// reshuffle them. With 4 launchers, 0.3 rounds 1.2 down to 1, while 0.05 would round to 0 and is
// raised to 1.
void FireworksLayer::setStrength(float strength, platform::Layer& layer)
{
    auto const sublayers = layer.sublayers();
    auto const count = static_cast<float>(sublayers.size());
    float const active = strength <= 0 ? 0 : std::max(1.0F, std::round(strength * count));
    for (std::size_t i = 0; i < sublayers.size(); ++i) {
        if (auto emitter = std::dynamic_pointer_cast<platform::EmitterLayer>(sublayers[i]))
            emitter->setBirthRate(static_cast<float>(i) < active ? 1 : 0);
    }
}

}
