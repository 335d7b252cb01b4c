#include "LayerFrames.hpp"

#include "Platform/Compositor/Compositor.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockTopperArt.hpp"
#include "TavraRender/DockTopperView.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace tavras;
using Topper = DockDecoration::Topper;

namespace {

// A 1200 × 70 point glass at scale 2, with room above it for the art.
platform::Rect const glass { 20, 12, 1200, 70 };
platform::Rect const frame { 0, 0, 1240, 170 };
constexpr double scale = 2;
constexpr int pixelWidth = 2480, pixelHeight = 340;

std::shared_ptr<DockTopperView> showing(Topper topper)
{
    auto view = DockTopperView::make(frame, DockArtRandom::seeded(5));
    view->show(topper, DockDecoration::TopperPlacement::top, { 230, 120, 160, 255 }, glass, 20, scale, DockOrientation::bottom);
    view->close();
    return view;
}

void frames(benchmark::State& state, platform::Layer const& root, double start)
{
    bench::layerFrames(state, root, start, pixelWidth, pixelHeight, scale);
}

// Two seconds into an episode.
void BM_DockTopperEpisodeFrame(benchmark::State& state)
{
    platform::MediaClock::useVirtualTime(1000);
    auto const topper = static_cast<Topper>(state.range(0));
    auto view = showing(topper);
    view->playMove();
    frames(state, *view->layer(), 1002);
    platform::MediaClock::useLiveTime();
    state.SetLabel(std::string(platform::rawValue(topper)));
}

// At rest, before the first episode.
void BM_DockTopperRestingFrame(benchmark::State& state)
{
    platform::MediaClock::useVirtualTime(1000);
    auto const topper = static_cast<Topper>(state.range(0));
    auto view = showing(topper);
    frames(state, *view->layer(), 1000);
    platform::MediaClock::useLiveTime();
    state.SetLabel(std::string(platform::rawValue(topper)));
}

// Building the art, as every show does on the main thread.
void BM_DockTopperBuild(benchmark::State& state)
{
    auto const topper = static_cast<Topper>(state.range(0));
    DockTopperArt const art { glass, 20, { 230, 120, 160, 255 } };
    for (auto _ : state)
        benchmark::DoNotOptimize(art.layers(topper, DockDecoration::TopperPlacement::top));
    state.SetLabel(std::string(platform::rawValue(topper)));
}

void toppers(benchmark::internal::Benchmark* b)
{
    for (auto topper : { Topper::rainbow, Topper::autumnBranch, Topper::blossomBranch, Topper::evergreen, Topper::snowDrift, Topper::pixelMeadow })
        b->Arg(static_cast<int>(topper));
}

}

BENCHMARK(BM_DockTopperEpisodeFrame)->Apply(toppers)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(BM_DockTopperRestingFrame)->Apply(toppers)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_DockTopperBuild)->Apply(toppers)->Unit(benchmark::kMillisecond)->MinTime(0.5);
