#include "Platform/Compositor/Compositor.hpp"
#include "Platform/Compositor/SpanBlit.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "TavraRender/ContentCatalog.hpp"
#include "TavraRender/SkyView.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

using namespace tavras;

namespace {

constexpr int frameWidth = 2880;
constexpr int frameHeight = 1800;

std::size_t layerCount(platform::Layer const& layer)
{
    std::size_t count = 1;
    for (auto const& sublayer : layer.sublayers())
        count += layerCount(*sublayer);
    return count;
}

std::shared_ptr<SkyView> view(SceneContent const& content, PixelArtScene const& art)
{
    auto sky = SkyView::make({ 0, 0, frameWidth, frameHeight }, content, art, std::nullopt, false, { [] { return std::int64_t { 1 }; } });
    sky->layoutSubtreeIfNeeded();
    return sky;
}

struct Busiest {
    std::string id;
    std::shared_ptr<SkyView> view;
    std::shared_ptr<platform::Window> window;
};

// The built-in scene with the most layers, with its painted picture.
Busiest busiestScene()
{
    ContentCatalog catalog(std::make_shared<ScenePictures>(std::filesystem::path(TAVRAS_SOURCE_DIR) / "Resources" / "PixelScenes"));
    Busiest busiest;
    std::size_t most = 0;
    for (auto const& scene : catalog.scenes()) {
        auto candidate = view(*catalog.scene(scene.id), scene.pixelArt);
        std::size_t const count = layerCount(*candidate->layer());
        if (count > most) {
            most = count;
            busiest = { scene.id, candidate, nullptr };
        }
    }
    // In a window its effects run, so every frame differs.
    busiest.window = platform::Window::make(std::make_shared<platform::Screen>(platform::ScreenDescription { { 0, 0, frameWidth, frameHeight } }));
    busiest.window->setContentView(busiest.view);
    return busiest;
}

// A frame of the busiest scene; every frame at a new time, so none is reused.
void renderBusiestScene(benchmark::State& state)
{
    platform::MediaClock::useVirtualTime(0);
    auto busiest = busiestScene();
    auto const& sky = busiest.view;
    state.SetLabel(busiest.id);
    platform::Compositor compositor;
    // The first frame converts the pictures; the rest reuse them.
    double t = 0;
    compositor.render(*sky->layer(), t, frameWidth, frameHeight, 1);
    for (auto _ : state) {
        t += 1.0 / 60;
        benchmark::DoNotOptimize(compositor.render(*sky->layer(), t, frameWidth, frameHeight, 1));
    }
    state.counters["layers"] = static_cast<double>(layerCount(*sky->layer()));
    platform::MediaClock::useLiveTime();
}

// The yardstick: one translucent picture of the same size drawn OVER a frame.
void overCompositeFullFrame(benchmark::State& state)
{
    std::vector<std::uint32_t> target(std::size_t { frameWidth } * frameHeight, 0xFF102030);
    std::vector<std::uint32_t> source(target.size(), 0x80406080);
    platform::PixelTarget to { target.data(), frameWidth, frameWidth, frameHeight, 0, 0, frameWidth, frameHeight };
    platform::PixelSource from { source.data(), frameWidth, frameHeight };
    for (auto _ : state) {
        platform::blit(to, from, {}, {});
        benchmark::DoNotOptimize(target.data());
    }
}

}

BENCHMARK(renderBusiestScene)->Unit(benchmark::kMillisecond);
BENCHMARK(overCompositeFullFrame)->Unit(benchmark::kMillisecond);
