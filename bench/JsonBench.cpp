/*
 * Times a JSON round trip of 256 colours and the text of single numbers, as plain times without a
 * yardstick.
 */
#include "Platform/Json.hpp"
#include "TavraKit/RGBAColor.hpp"

#include <benchmark/benchmark.h>

using namespace tavras;

static void BM_ColourListRoundTrip(benchmark::State& state)
{
    std::vector<RGBAColor> colours;
    for (int i = 0; i < 256; ++i)
        colours.push_back({ std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), std::uint8_t(i | 1) });
    for (auto _ : state) {
        auto text = platform::encodeJson(colours);
        benchmark::DoNotOptimize(platform::decodeJson<std::vector<RGBAColor>>(text));
    }
}
BENCHMARK(BM_ColourListRoundTrip);

static void BM_NumberText(benchmark::State& state)
{
    double value = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::jsonNumberText(value));
        // Moves through 0.1, 0.47, 0.84 and on, so no single value decides the time.
        value += 0.37;
    }
}
BENCHMARK(BM_NumberText);
