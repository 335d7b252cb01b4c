#include "FrameReference.hpp"

#include "TavrasSaver/SaverPlugin.hpp"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int width = 2880, height = 1800;

TavrasSaverPlugin const* plugin()
{
    static TavrasSaverPlugin const* loaded = [] {
        std::string const library = std::string(TAVRAS_SAVER_BUNDLE) + "/Contents/MacOS/libTavrasSaver.so";
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        auto entry = handle ? reinterpret_cast<TavrasSaverPlugin const* (*)()>(dlsym(handle, TAVRAS_SAVER_ENTRY_POINT)) : nullptr;
        return entry ? entry() : nullptr;
    }();
    return loaded;
}

TavrasSaverViewRef* startSaver(TavrasSaverPlugin const* saver, std::vector<std::uint8_t>& pixels)
{
    TavrasSaverScreen const screen { 0, 0, width / 2.0, height / 2.0, 2, 60 };
    saver->setScreens(&screen, 1);
    saver->useVirtualTime(0);
    auto* view = saver->create(saver->principalClass, 0, 0, width / 2.0, height / 2.0, 0);
    saver->startAnimation(view);
    saver->render(view, width, height, pixels.data(), 0, nullptr);
    return view;
}

}

// From creating the principal view (the catalogue is loaded once per process
// before) to its first frame at 2880 × 1800 pixels.
static void BM_SaverStartToFirstFrame(benchmark::State& state)
{
    auto const* saver = plugin();
    if (!saver) {
        state.SkipWithError("no saver bundle");
        return;
    }
    std::vector<std::uint8_t> pixels(std::size_t { width } * height * 4);
    for (auto _ : state) {
        auto* view = startSaver(saver, pixels);
        state.PauseTiming();
        saver->destroy(view);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaverStartToFirstFrame)->Unit(benchmark::kMillisecond);

// One frame of the default look, 60 frames a second of media time apart.
static void BM_SaverSteadyFrame(benchmark::State& state)
{
    auto const* saver = plugin();
    if (!saver) {
        state.SkipWithError("no saver bundle");
        return;
    }
    std::vector<std::uint8_t> pixels(std::size_t { width } * height * 4);
    auto* view = startSaver(saver, pixels);
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        saver->runUntil(t);
        benchmark::DoNotOptimize(saver->render(view, width, height, pixels.data(), 0, nullptr));
    }
    saver->destroy(view);
}
BENCHMARK(BM_SaverSteadyFrame)->Unit(benchmark::kMillisecond);

namespace {

double processSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + (static_cast<double>(now.tv_nsec) * 1e-9);
}

}

// One more frame of the default look at 60 frames a second, as a host that
// keeps its frame asks for it (kept:1; kept:0 asks for whole frames, as
// before hosts kept theirs): the plug-in's time, particles and drawing.
// CPU time of all the process's threads and wall time, each a ratio to R,
// and the share of the frame drawn.
static void BM_SaverOneMoreFrame(benchmark::State& state)
{
    auto const* saver = plugin();
    if (!saver) {
        state.SkipWithError("no saver bundle");
        return;
    }
    int const kept = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> pixels(std::size_t { width } * height * 4);
    auto* view = startSaver(saver, pixels);
    double t = 0;
    // Past the look's start, so what is measured is its steady state.
    for (int i = 0; i < 60; ++i) {
        t += 1.0 / 60;
        saver->runUntil(t);
        saver->render(view, width, height, pixels.data(), kept, nullptr);
    }
    double const reference = tavras::bench::referenceSeconds(width, height);
    double cpu = 0, wall = 0, drawn = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        double const cpuStart = processSeconds();
        auto const wallStart = std::chrono::steady_clock::now();
        saver->runUntil(t);
        TavrasSaverDamage damage {};
        benchmark::DoNotOptimize(saver->render(view, width, height, pixels.data(), kept, &damage));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += processSeconds() - cpuStart;
        for (std::size_t i = 0; i < damage.count; ++i)
            drawn += static_cast<double>(damage.rects[i].width) * damage.rects[i].height;
        ++frames;
    }
    saver->destroy(view);
    state.counters["R_ms"] = reference * 1000;
    state.counters["cpu_ms"] = cpu / static_cast<double>(frames) * 1000;
    state.counters["wall_ms"] = wall / static_cast<double>(frames) * 1000;
    state.counters["cpu_xR"] = cpu / static_cast<double>(frames) / reference;
    state.counters["wall_xR"] = wall / static_cast<double>(frames) / reference;
    // The share of the frame drawn again.
    state.counters["drawn"] = drawn / static_cast<double>(frames) / (double { width } * height);
}
BENCHMARK(BM_SaverOneMoreFrame)->ArgName("kept")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(540);
