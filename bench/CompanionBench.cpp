#include "FrameReference.hpp"

#include "TavraKit/BallPhysics.hpp"
#include "TavraKit/PetBrain.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace tavras;

// One frame step of a pet, stated against R of a 2880×1800 frame: the step
// the app takes for each companion between two drawn frames.
static void BM_PetBrainUpdate(benchmark::State& state)
{
    double const reference = bench::referenceSeconds(2880, 1800);
    PetBrain brain(500, PetBehavior::preset(PetEnergy::playful), 1);
    std::int64_t steps = 0;
    auto const start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        brain.update(1.0 / 30, { 0, 1000 }, 0);
        if (++steps % 600 == 0)
            brain.poke();
        benchmark::DoNotOptimize(brain);
    }
    double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["xR"] = seconds / static_cast<double>(steps) / reference;
}
BENCHMARK(BM_PetBrainUpdate);

// A ball's step at 60 frames a second, restarted whenever it comes to rest.
static void BM_BallPhysicsStep(benchmark::State& state)
{
    double const reference = bench::referenceSeconds(2880, 1800);
    BallPhysics ball(0, 80, 900, 600);
    std::int64_t steps = 0;
    auto const start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ball.step(1.0 / 60, { -400, 400 }, 600);
        if (ball.isResting())
            ball = BallPhysics(0, 80, 900, 600);
        ++steps;
        benchmark::DoNotOptimize(ball);
    }
    double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["xR"] = seconds / static_cast<double>(steps) / reference;
}
BENCHMARK(BM_BallPhysicsStep);
