#include "TavraKit/Audio/AlertSynth.hpp"
#include "TavraKit/Audio/AmbienceSynth.hpp"

#include <benchmark/benchmark.h>

using namespace tavras;

// 30 seconds of stereo at 48 kHz; items are frames, so items per second
// over 48000 is the speed against real time.
static void BM_SpaceAmbience30sStereo48k(benchmark::State& state)
{
    std::uint64_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(AmbienceSynth::renderSpace(48000, 30, seed++));
    state.SetItemsProcessed(state.iterations() * 30 * 48000);
}
BENCHMARK(BM_SpaceAmbience30sStereo48k)->Unit(benchmark::kMillisecond);

static void BM_Coin44k(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(AlertSynth::coin(AlertSynth::defaultSampleRate));
    state.SetItemsProcessed(state.iterations() * 19845);
}
BENCHMARK(BM_Coin44k)->Unit(benchmark::kMicrosecond);
