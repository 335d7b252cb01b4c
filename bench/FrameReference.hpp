#pragma once

// The yardstick of frame benchmarks.

#include <cairo.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <utility>

namespace tavras::bench {

// R: Cairo's full-frame translucent OVER composite of two images of one
// size, measured now.
inline double measureReferenceSeconds(int width, int height)
{
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* s = cairo_create(source);
    cairo_set_source_rgba(s, 0.3, 0.6, 0.9, 0.5);
    cairo_paint(s);
    cairo_destroy(s);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    // The fastest of several bursts: other work on a shared machine only
    // ever slows a burst down.
    double seconds = 1e9;
    for (int burst = 0; burst < 6; ++burst) {
        int const rounds = 10;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            cairo_paint(cr);
            cairo_surface_flush(target);
        }
        seconds = std::min(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(source);
    cairo_surface_destroy(target);
    return seconds;
}

// R measured once per size in this run.
inline double referenceSeconds(int width, int height)
{
    static std::map<std::pair<int, int>, double> measured;
    auto key = std::make_pair(width, height);
    if (auto found = measured.find(key); found != measured.end())
        return found->second;
    return measured[key] = measureReferenceSeconds(width, height);
}

// Runs `work` each iteration and reports its time as a ratio to R of the
// given frame size ("xR"), with R itself in milliseconds.
template<class Work>
void measureAgainstFrame(benchmark::State& state, int width, int height, Work work)
{
    double const r = referenceSeconds(width, height);
    double total = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        work(n);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++n;
    }
    state.counters["R_ms"] = r * 1000;
    state.counters["xR"] = total / static_cast<double>(n) / r;
}

}
