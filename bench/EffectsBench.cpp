#include "FrameReference.hpp"

#include "Platform/Compositor/Compositor.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Views/Screen.hpp"
#include "TavraRender/EffectsView.hpp"

#include <benchmark/benchmark.h>

using namespace tavras;

// One frame of a Retina 1440 × 900 point screen (2880 × 1800 pixels) with
// snow and fireworks at full intensity, after half a minute of running.
static void BM_EffectsFrameSnowAndFireworks(benchmark::State& state)
{
    platform::MediaClock::useVirtualTime(1000);
    auto screen = std::make_shared<platform::Screen>(platform::ScreenDescription { .frame = { 0, 0, 1440, 900 }, .backingScaleFactor = 2, .maximumFramesPerSecond = 60, .displayNumber = 7 });
    auto window = platform::Window::make(screen);
    auto view = EffectsView::make({ 0, 0, 1440, 900 });
    view->fireworkSeeds = [n = std::uint64_t { 1 }]() mutable { return n++; };
    window->setContentView(view);
    view->setFrame({ 0, 0, 1440, 900 });
    view->apply({ { EffectKind::snow, 1.0 }, { EffectKind::fireworks, 1.0 } });
    view->layoutSubtreeIfNeeded();
    auto root = platform::Layer::make();
    root->setBounds({ 0, 0, 1440, 900 });
    root->setBackgroundColor(platform::GraphicsColor { 0.05, 0.07, 0.13, 1 });
    root->addSublayer(view->layer());

    platform::Compositor compositor(static_cast<int>(state.range(0)));
    double t = 1030;
    compositor.render(*root, t, 2880, 1800, 2);
    std::int64_t frames = 0;
    std::size_t particles = 0;
    bench::measureAgainstFrame(state, 2880, 1800, [&](std::int64_t) {
        t += 1.0 / 60;
        benchmark::DoNotOptimize(compositor.render(*root, t, 2880, 1800, 2));
        ++frames;
        particles += compositor.particleCount();
    });
    state.counters["particles"] = static_cast<double>(particles) / static_cast<double>(frames);
    platform::MediaClock::useLiveTime();
}
// Argument: threads.
BENCHMARK(BM_EffectsFrameSnowAndFireworks)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
