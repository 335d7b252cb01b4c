/*
 * Times enlarging, filling and drawing pixel canvases, next to a plain memcpy. The results are
 * absolute times, to be compared by the reader. The copy is sized for the enlarged canvas, so it
 * matches the enlargement; fills and draws touch 36 times fewer pixels.
 */
#include "TavraKit/PixelCanvas.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace tavras;

namespace {

constexpr std::int64_t sourceWidth = 480;
constexpr std::int64_t sourceHeight = 270;
// 480 × 270 becomes 2880 × 1620.
constexpr std::int64_t factor = 6;

// Colours vary from pixel to pixel while alpha is the same throughout, so a caller picks opaque or
// translucent input with one number.
PixelCanvas gradientCanvas(std::uint8_t alpha)
{
    PixelCanvas canvas(sourceWidth, sourceHeight, RGBAColor::clear);
    for (std::int64_t y = 0; y < sourceHeight; ++y) {
        for (std::int64_t x = 0; x < sourceWidth; ++x)
            canvas.paint({ std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), alpha }, x, y);
    }
    return canvas;
}

}

// The yardstick: copying as many bytes as the enlarged canvas holds.
static void BM_MemcpyOfEnlargedSize(benchmark::State& state)
{
    std::size_t const bytes = sourceWidth * factor * sourceHeight * factor * sizeof(RGBAColor);
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler assume the copy is read, so no round can be dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOfEnlargedSize);

static void BM_CanvasNearestEnlargement(benchmark::State& state)
{
    auto const canvas = gradientCanvas(255);
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.scaled(factor));
}
BENCHMARK(BM_CanvasNearestEnlargement);

static void BM_CanvasFillOpaque(benchmark::State& state)
{
    PixelCanvas canvas(sourceWidth, sourceHeight, RGBAColor::clear);
    for (auto _ : state) {
        canvas.fillRect(0, 0, sourceWidth, sourceHeight, { 10, 20, 30, 255 });
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}
BENCHMARK(BM_CanvasFillOpaque);

static void BM_CanvasFillTranslucent(benchmark::State& state)
{
    // Not reset between rounds: from the second round on, the fill lands on the result of the one
    // before.
    PixelCanvas canvas(sourceWidth, sourceHeight, { 40, 50, 60, 255 });
    for (auto _ : state) {
        canvas.fillRect(0, 0, sourceWidth, sourceHeight, { 10, 20, 30, 128 });
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}
BENCHMARK(BM_CanvasFillTranslucent);

static void BM_CanvasDrawInto(benchmark::State& state)
{
    auto const source = gradientCanvas(static_cast<std::uint8_t>(state.range(0)));
    PixelCanvas canvas(sourceWidth, sourceHeight, { 40, 50, 60, 255 });
    for (auto _ : state) {
        canvas.draw(source, 0, 0);
        benchmark::DoNotOptimize(canvas.pixels.data());
    }
}
// The same draw from a fully opaque source and from one at about half alpha.
BENCHMARK(BM_CanvasDrawInto)->Arg(255)->Arg(128);
