#pragma once

// Frames of a layer tree timed one by one against the yardstick.

#include "FrameReference.hpp"

#include "Platform/Compositor/Compositor.hpp"
#include "Platform/Layers/Layer.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace tavras::bench {

// Frames 1/60 s apart from `start` (after one frame at `start` itself), each
// timed alone; reports R and the mean frame as a ratio to it.
inline void layerFrames(benchmark::State& state, platform::Layer const& root, double start, int pixelWidth, int pixelHeight, double scale)
{
    platform::Compositor compositor;
    double t = start;
    compositor.render(root, t, pixelWidth, pixelHeight, scale);
    double const reference = referenceSeconds(pixelWidth, pixelHeight);
    double total = 0;
    std::int64_t count = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(compositor.render(root, t, pixelWidth, pixelHeight, scale));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++count;
    }
    state.counters["R_us"] = reference * 1e6;
    state.counters["xR"] = total / static_cast<double>(count) / reference;
}

}
