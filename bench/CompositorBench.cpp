/*
 * Times the compositor on whole layer trees, and the emitter simulation by itself. Small builders
 * make the test image, the root, a layer stretched over the frame and an emitter; the benchmarks
 * hang these together and render them through one Compositor kept for the whole run, so what it
 * holds between frames carries over. Frame costs go through measureAgainstFrame, while the
 * simulation keeps its own clock. Where there are particles, time first jumps to 10 seconds
 * outside the measurement, so that the run starts with a full population.
 */
#include "Platform/Compositor/Compositor.hpp"
#include "Platform/Compositor/EmitterSimulation.hpp"
#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/MediaClock.hpp"

#include "FrameReference.hpp"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <map>
#include <numbers>

using namespace tavras::platform;

namespace {

using Clock = std::chrono::steady_clock;

// Colours are multiplied by alpha, so no channel exceeds it: with alpha 160, y = 100 gives 100 *
// 160 / 255 = 62. An alpha of 255 makes an opaque picture.
ImageHandle pattern(int width, int height, std::uint8_t alpha)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* p = bytes.data() + ((static_cast<std::size_t>(y) * width + x) * 4);
            p[0] = static_cast<std::uint8_t>((x * alpha) / 255 % 256 * alpha / 255);
            p[1] = static_cast<std::uint8_t>((y % 256) * alpha / 255);
            p[2] = static_cast<std::uint8_t>(((x ^ y) % 256) * alpha / 255);
            p[3] = alpha;
        }
    return Image::make(width, height, std::move(bytes));
}

// Has no contents of its own; it only gives the sublayers their bounds.
std::shared_ptr<Layer> root(int width, int height)
{
    auto layer = Layer::make();
    layer->setBounds({ 0, 0, static_cast<double>(width), static_cast<double>(height) });
    return layer;
}

// The image may be smaller than the frame, which makes the compositor scale it up, with the
// nearest filter if asked and the layer's default otherwise.
std::shared_ptr<Layer> fullFrame(ImageHandle image, int width, int height, bool nearest)
{
    auto layer = Layer::make();
    layer->setFrame({ 0, 0, static_cast<double>(width), static_cast<double>(height) });
    layer->setContents(std::move(image));
    if (nearest)
        layer->setMagnificationFilter(ScalingFilter::nearest);
    return layer;
}

// The number of living particles levels off near rate times lifetime: 2,500 a second for 2 seconds
// hold about 5,000. The media clock stays on virtual time after this returns.
std::shared_ptr<EmitterLayer> emitter(int width, int height, float rate, float lifetime)
{
    // Cells count from the emitter's start, at media time 0.
    MediaClock::useVirtualTime(0);
    auto layer = EmitterLayer::make();
    layer->setFrame({ 0, 0, static_cast<double>(width), static_cast<double>(height) });
    layer->setEmitterShape(EmitterShape::rectangle);
    layer->setEmitterPosition({ width / 2.0, height / 2.0 });
    layer->setEmitterSize({ static_cast<double>(width), static_cast<double>(height) });
    // A fixed seed, so that runs simulate the same particles.
    layer->setSeed(5);
    EmitterCell cell;
    cell.contents = pattern(16, 16, 200);
    cell.birthRate = rate;
    cell.lifetime = lifetime;
    cell.velocity = 40;
    cell.emissionRange = 2 * std::numbers::pi;
    cell.spinRange = 1;
    cell.alphaSpeed = -0.2f;
    layer->setEmitterCells({ cell });
    return layer;
}

constexpr int frameWidth = 2880, frameHeight = 1800;

}

static void BM_FullFrameLayer(benchmark::State& state)
{
    auto tree = root(frameWidth, frameHeight);
    auto layer = fullFrame(pattern(frameWidth, frameHeight, 160), frameWidth, frameHeight, false);
    tree->addSublayer(layer);
    Compositor compositor;
    tavras::bench::measureAgainstFrame(state, frameWidth, frameHeight, [&](std::int64_t n) {
        // Odd and even n give different opacities, so the tree changes between frames and the
        // layer has to be drawn again. The difference is too small to alter the kind of work much.
        layer->setOpacity(n % 2 ? 1.0f : 0.999f);
        benchmark::DoNotOptimize(compositor.render(*tree, 0, frameWidth, frameHeight, 1));
    });
}
BENCHMARK(BM_FullFrameLayer)->Unit(benchmark::kMillisecond);

// The argument is the scale of the 16-pixel image: 2 draws sprites of 32 pixels, 4 of 64.
static void BM_Sprites(benchmark::State& state)
{
    int const factor = static_cast<int>(state.range(0));
    auto tree = root(frameWidth, frameHeight);
    auto image = pattern(16, 16, 255);
    std::vector<std::shared_ptr<Layer>> sprites;
    for (int i = 0; i < 2000; ++i) {
        auto sprite = Layer::make();
        // The remainders scatter the sprites yet keep them whole inside the frame. At scale 2,
        // sprite 30 lands at x = 2910 % 2848 = 62 and y = 1830 % 1768 = 62.
        double x = (i * 97) % (frameWidth - (16 * factor)), y = (i * 61) % (frameHeight - (16 * factor));
        sprite->setFrame({ x, y, 16.0 * factor, 16.0 * factor });
        sprite->setContents(image);
        sprite->setMagnificationFilter(ScalingFilter::nearest);
        tree->addSublayer(sprite);
        sprites.push_back(sprite);
    }
    Compositor compositor;
    tavras::bench::measureAgainstFrame(state, frameWidth, frameHeight, [&](std::int64_t n) {
        // Only the first of the 2,000 sprites moves, between x 20 and 26, so the cost is that of a
        // frame with one small change.
        sprites.front()->setPosition({ 20.0 + static_cast<double>(n % 7), 20 });
        benchmark::DoNotOptimize(compositor.render(*tree, 0, frameWidth, frameHeight, 1));
    });
}
BENCHMARK(BM_Sprites)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

static void BM_Emitter5000(benchmark::State& state)
{
    int const width = 1440, height = 900;
    auto tree = root(width, height);
    tree->addSublayer(emitter(width, height, 2500, 2));
    Compositor compositor;
    double t = 10;
    // Takes the catch-up from time 0 to 10 out of the measurement. With lifetimes of 2 seconds,
    // births and deaths balance by then.
    compositor.render(*tree, t, width, height, 1);
    tavras::bench::measureAgainstFrame(state, width, height, [&](std::int64_t) {
        t += 1.0 / 60;
        benchmark::DoNotOptimize(compositor.render(*tree, t, width, height, 1));
    });
    state.counters["particles"] = static_cast<double>(compositor.particleCount());
}
BENCHMARK(BM_Emitter5000)->Unit(benchmark::kMillisecond);

// Simulation alone: one step of 1/60 s per iteration, sprites not laid out.
static void BM_ParticleStep(benchmark::State& state)
{
    auto layer = emitter(1440, 900, 2500, 2);
    EmitterSimulation simulation;
    double t = 10;
    simulation.advance(*layer, t);
    double total = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        // Moves on by exactly the simulation's own step, so that an iteration stands for one step.
        t += EmitterSimulation::step;
        auto start = Clock::now();
        simulation.advance(*layer, t);
        benchmark::DoNotOptimize(simulation.liveCount());
        total += std::chrono::duration<double>(Clock::now() - start).count();
        ++n;
    }
    // The mean time of a step shared among the particles alive at the end: 50 µs with 5,000 alive
    // would be 10 ns each.
    state.counters["ns_per_particle_step"] = total / static_cast<double>(n) / static_cast<double>(simulation.liveCount()) * 1e9;
}
BENCHMARK(BM_ParticleStep);

// A layered scene: an opaque background, four translucent layers and, if asked, an emitter. It is
// timed by the wall clock because work on other threads would not show in the calling thread's CPU
// time.
static void BM_SceneFrame(benchmark::State& state)
{
    int const width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    bool const particles = state.range(2) != 0;
    int const threads = static_cast<int>(state.range(3));
    auto tree = root(width, height);
    // An eighth of the frame on each side, 360×225 for 2880×1800, enlarged with hard pixel edges.
    tree->addSublayer(fullFrame(pattern(width / 8, height / 8, 255), width, height, true));
    // Alphas of 40, 60, 80 and 100, each at half size, so the frame is scaled and blended four
    // times over the background.
    for (int i = 0; i < 4; ++i)
        tree->addSublayer(fullFrame(pattern(width / 2, height / 2, static_cast<std::uint8_t>(40 + (i * 20))), width, height, false));
    // A rate of 1,000 with 2 seconds of life holds about 2,000 particles.
    if (particles)
        tree->addSublayer(emitter(width, height, 1000, 2));
    Compositor compositor(threads);
    double t = 10;
    compositor.render(*tree, t, width, height, 1);
    tavras::bench::measureAgainstFrame(state, width, height, [&](std::int64_t) {
        t += 1.0 / 60;
        benchmark::DoNotOptimize(compositor.render(*tree, t, width, height, 1));
    });
    if (particles)
        state.counters["particles"] = static_cast<double>(compositor.particleCount());
}
// Arguments: width, height, with particles (without, nothing changes between frames), threads.
BENCHMARK(BM_SceneFrame)
    ->Args({ 2880, 1800, 1, 1 })
    ->Args({ 5120, 2880, 1, 1 })
    ->Args({ 2880, 1800, 1, 8 })
    ->Args({ 5120, 2880, 1, 8 })
    ->Args({ 2880, 1800, 0, 1 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
