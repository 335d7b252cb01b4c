/*
 * Times SkyComposer::compose on two fixed scenes, with a plain canvas fill to set the results
 * against. Each scene is JSON text held here and decoded before the timed loop starts, so an
 * iteration covers composing alone. Width and height come from the benchmark's arguments, in that
 * order, and the fill is registered with the same pairs, so results at one size can be divided by
 * each other.
 */
#include "Platform/Json.hpp"
#include "TavraKit/SkyComposer.hpp"

#include <benchmark/benchmark.h>

using namespace tavras;

namespace {

// Stand-ins shaped like the richest catalogue scenes: a night sky with an
// aurora, water and fireflies, and a day sky with props and light rays.
char const* const nightScene = R"({
    "pixelScale": 4,
    "sky": {"gradient": ["#0A0F24", "#121B38", "#1E2B50", "#2E3F68", "#45577E"], "steps": 18},
    "stars": {"density": 0.0012, "twinkleFraction": 1, "colors": ["#FFFFFF", "#CFE3FF", "#FFF2C8"], "sparkle": {"sprite": "sparkle", "frame": "sparkle"}, "concentration": 1.2, "seed": 201, "maxY": 0.33},
    "aurora": {"colors": ["#3DFFA8", "#3FD9FF", "#3DFFA8"], "bands": 2, "top": 0.12, "bottom": 0.45, "opacity": 0.22, "seconds": 28, "seed": 622},
    "water": {"top": 0.7, "bottom": 0.95, "minX": 0.3, "seed": 582, "reflection": {"x": 0.865, "width": 0.035}, "shimmer": {"color": "#FFF8C0", "count": 26, "length": 6, "nearReflection": 0.6}},
    "drifters": [{"sprite": "firefly", "frames": ["on", "dim"], "fps": 1.2, "count": 12, "secondsToCross": 60, "minLane": 0.5, "maxLane": 0.9, "speedVariation": 0.35}]
})";

// Has no aurora, water or drifters; its stars entry is present but with zero density and no
// colours.
char const* const dayScene = R"({
    "pixelScale": 4,
    "sky": {"gradient": ["#8FCBF2", "#B9DDF5", "#E9DDF0", "#FCE3EE"], "steps": 18},
    "stars": {"density": 0, "twinkleFraction": 0, "colors": [], "concentration": 1, "seed": 1},
    "clouds": {"sprite": "clouds", "frames": ["wisp", "puff"], "count": 3, "secondsToCross": 600, "opacity": 0.8, "minY": 0.06, "maxY": 0.3},
    "props": [{"x": 0.587, "y": 0.425, "smoke": {"color": "#C8D0E266", "puffs": 5, "rise": 36, "seconds": 9}}, {"x": 0.575, "y": 0.665, "glow": {"color": "#FFC86A38", "radius": 9, "flicker": 2.2}}],
    "lightRays": {"color": "#FFF4C0B0", "count": 6}
})";

void composeScene(benchmark::State& state, char const* json)
{
    auto const scene = platform::decodeJson<PixelArtScene>(json);
    for (auto _ : state)
        benchmark::DoNotOptimize(SkyComposer::compose(scene, state.range(0), state.range(1)));
}

// The yardstick: a canvas of the same size made and filled with one colour.
void fillCanvas(benchmark::State& state)
{
    for (auto _ : state) {
        // Built inside the loop, so that making the canvas counts towards the yardstick along with
        // the fill.
        PixelCanvas canvas(state.range(0), state.range(1), RGBAColor::clear);
        canvas.fillRect(0, 0, canvas.width, canvas.height, { 10, 20, 30, 255 });
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}

}

// 480 × 270 is 129,600 pixels and 1280 × 720 is 921,600, about 7.1 times as many, which shows how
// the cost grows with area.
BENCHMARK(fillCanvas)->Args({ 480, 270 })->Args({ 1280, 720 });
BENCHMARK_CAPTURE(composeScene, night, nightScene)->Args({ 480, 270 })->Args({ 1280, 720 });
BENCHMARK_CAPTURE(composeScene, day, dayScene)->Args({ 480, 270 })->Args({ 1280, 720 });
