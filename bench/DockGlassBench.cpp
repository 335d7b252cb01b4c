#include "LayerFrames.hpp"

#include "Platform/Compositor/Compositor.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "Platform/Views/Screen.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TavraRender/DockInsideView.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

using namespace tavras;
using Motion = DockDecoration::Motion;

namespace {

constexpr double glassWidth = 1200, glassHeight = 70, scale = 2;
constexpr int pixelWidth = 2400, pixelHeight = 140;

struct Glass {
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<DockInsideView> view;
};

// A 1200 × 70 point glass at scale 2 on a screen whose rate lets the
// emitters run free, so every frame moves with time alone.
Glass glassShowing(Motion motion)
{
    static std::atomic<std::uint32_t> display { 3000 };
    auto screen = std::make_shared<platform::Screen>(
        platform::ScreenDescription { .frame = { 0, 0, 1440, 900 }, .backingScaleFactor = scale, .maximumFramesPerSecond = 30, .displayNumber = display++ });
    Glass glass { platform::Window::make(screen), DockInsideView::make({ 0, 0, glassWidth, glassHeight }, DockArtRandom::seeded(9)) };
    glass.window->setContentView(glass.view);
    DockDecoration decoration;
    decoration.motion = motion;
    decoration.tint = RGBAColor { 40, 70, 120, 120 };
    glass.view->show(decoration, 20, scale, DockOrientation::bottom);
    return glass;
}

void frames(benchmark::State& state, platform::Layer const& root, double start)
{
    bench::layerFrames(state, root, start, pixelWidth, pixelHeight, scale);
}

// Four seconds into an episode, or into a flight for visits.
void BM_DockGlassEpisodeFrame(benchmark::State& state)
{
    platform::MediaClock::useVirtualTime(1000);
    auto const motion = static_cast<Motion>(state.range(0));
    auto glass = glassShowing(motion);
    glass.view->close();
    glass.view->playOccasionalMotion();
    frames(state, *glass.view->layer(), 1004);
    glass.view->close();
    platform::MediaClock::useLiveTime();
    state.SetLabel(std::string(platform::rawValue(motion)));
}

// The art at rest before the first event: nothing moves.
void BM_DockGlassRestingFrame(benchmark::State& state)
{
    platform::MediaClock::useVirtualTime(1000);
    auto const motion = static_cast<Motion>(state.range(0));
    auto glass = glassShowing(motion);
    glass.view->close();
    frames(state, *glass.view->layer(), 1000);
    platform::MediaClock::useLiveTime();
    state.SetLabel(std::string(platform::rawValue(motion)));
}

void kinds(benchmark::internal::Benchmark* b)
{
    for (auto motion : { Motion::fish, Motion::hearts, Motion::koiPond, Motion::autumnWind, Motion::crystalSnow, Motion::butterflies })
        b->Arg(static_cast<int>(motion));
}

}

BENCHMARK(BM_DockGlassEpisodeFrame)->Apply(kinds)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(BM_DockGlassRestingFrame)->Apply(kinds)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
