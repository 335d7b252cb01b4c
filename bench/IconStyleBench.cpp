/*
 * Times the icon style passes and the themed looks on square bitmaps drawn or generated here, and
 * sets the results beside yardsticks from the same run. runFilter and BM_IconThemedLook restore
 * the bitmap before each round, as the passes change it in place, and hand only the pass's own
 * time to the library. memcpySeconds and blurSeconds measure a side on first use and keep the
 * answer, so the benchmarks can run in any order or alone.
 */
#include "Platform/DrawingContext.hpp"
#include "TavraKit/IconArtCanvas.hpp"
#include "TavraKit/IconStyleFilter.hpp"
#include "TavraKit/IconThemeArt.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <random>
#include <vector>

using namespace tavras;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

namespace {

// A gradient rounded square with a round glyph: long runs of one value
// along its rows, clear corners, soft edges.
Bytes icon(int side)
{
    using namespace platform;
    auto context = DrawingContext::bitmap(side, side);
    double const s = side;
    context->save();
    // The clip holds only until restore(). At side 512 the square runs from 51.2 to 460.8, so its
    // straight edges fall inside pixels too.
    context->clip(Path::roundedRect({ 0.1 * s, 0.1 * s, 0.8 * s, 0.8 * s }, 0.18 * s, 0.18 * s));
    context->drawLinearGradient({ { 0, { 0.35, 0.2, 0.75, 1 } }, { 1, { 0.2, 0.7, 0.95, 1 } } }, { 0, 0.1 * s }, { 0, 0.9 * s });
    context->restore();
    context->setFillColor({ 1, 1, 1, 0.8 });
    context->fill(Path::ellipse({ 0.35 * s, 0.35 * s, 0.3 * s, 0.3 * s }));
    return context->makeImage()->bytes;
}

// Premultiplied noise: no two neighbours alike, the filter's worst case.
Bytes noise(int side)
{
    // A fixed seed, so each run filters the same noise.
    std::mt19937 random(5);
    Bytes bytes(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // The set low bit keeps alpha at 1 or more, so no pixel is wholly clear.
        auto const a = static_cast<std::uint8_t>(random() | 1);
        // Colours stay within 0 to a, as premultiplied bytes must: for a = 7 the remainder of 8
        // gives 0 to 7.
        for (int c = 0; c < 3; ++c)
            bytes[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(random() % (a + 1u));
        bytes[i + 3] = a;
    }
    return bytes;
}

// Mean seconds per round. The clock is read once around all the rounds, so its own cost is spread
// over them.
template<class Work>
double secondsOf(Work work, int rounds)
{
    auto const start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        work();
    return std::chrono::duration<double>(Clock::now() - start).count() / rounds;
}

// The yardstick: copying the bitmap's bytes, measured once per size in this run.
double memcpySeconds(int side)
{
    static std::map<int, double> measured;
    if (auto found = measured.find(side); found != measured.end())
        return found->second;
    std::size_t const bytes = static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4;
    std::vector<char> from(bytes, 1), to(bytes);
    // The two benchmark calls make the compiler treat the copied bytes as used; without them it
    // could drop the copy.
    auto const copy = [&] {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    };
    // A warm-up whose time is thrown away.
    secondsOf(copy, 20);
    // The fastest of five bursts, since other load only slows a copy down.
    double best = 1e9;
    for (int i = 0; i < 5; ++i)
        best = std::min(best, secondsOf(copy, 200));
    return measured[side] = best;
}

// One blur of the alpha at the size the glow's halo uses.
double blurSeconds(int side)
{
    static std::map<int, double> measured;
    if (auto found = measured.find(side); found != measured.end())
        return found->second;
    auto const canvas = IconThemeArt::Canvas::fromBytes(icon(side), side);
    double const radius = 0.05 * canvas.shape()->size();
    auto const blur = [&] { benchmark::DoNotOptimize(IconThemeArt::Canvas::blurred(canvas.alpha, side, radius)); };
    // One blur outside the timing, then the mean of ten.
    blur();
    return measured[side] = secondsOf(blur, 10);
}

// Shared by the colour and transparency runs, so their figures differ by pass and input, not by
// style.
IconStyle const everyStep = IconStyle::make(IconStyle::Base::dark, { 70, 90, 200 }, 0.45, 0.3, 0.8, 0.05);

// `input` must hold side × side × 4 bytes for the side in range(0), because the memcpy yardstick
// is sized from the range and not from `input`. The benchmark must be registered with
// UseManualTime, or the times set here are not the ones reported.
template<class Apply>
void runFilter(benchmark::State& state, Bytes const& input, Apply apply)
{
    int const side = static_cast<int>(state.range(0));
    Bytes work = input;
    double total = 0;
    for (auto _ : state) {
        // Undoes the previous round before the clock starts; otherwise the pass would run on its
        // own output.
        std::memcpy(work.data(), input.data(), input.size());
        auto const start = Clock::now();
        apply(work);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
        double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // A higher share is faster: a pass of 0.5 ms against a copy of 0.2 ms gives 0.4.
    double const mean = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(input.size()));
    // Share of memcpy's throughput on the same bytes: the target is 0.40.
    state.counters["ofMemcpy"] = memcpySeconds(side) / mean;
}

}

static void BM_IconColourEveryStep(benchmark::State& state)
{
    runFilter(state, icon(static_cast<int>(state.range(0))), [](Bytes& b) { IconStyleFilter::applyColour(everyStep, b); });
}
// Bitmaps of 1 MiB and 4 MiB.
BENCHMARK(BM_IconColourEveryStep)->Arg(512)->Arg(1024)->UseManualTime();

// The same pass and style as above, so the gap between the two is the cost of input without runs.
static void BM_IconColourEveryStepNoise(benchmark::State& state)
{
    runFilter(state, noise(static_cast<int>(state.range(0))), [](Bytes& b) { IconStyleFilter::applyColour(everyStep, b); });
}
BENCHMARK(BM_IconColourEveryStepNoise)->Arg(512)->Arg(1024)->UseManualTime();

static void BM_IconTransparency(benchmark::State& state)
{
    runFilter(state, icon(static_cast<int>(state.range(0))), [](Bytes& b) { IconStyleFilter::applyTransparency(everyStep, b); });
}
BENCHMARK(BM_IconTransparency)->Arg(512)->Arg(1024)->UseManualTime();

static void BM_IconMemcpyYardstick(benchmark::State& state)
{
    int const side = static_cast<int>(state.range(0));
    for (auto _ : state)
        state.SetIterationTime(memcpySeconds(side));
}
// One iteration is enough, as further ones would only repeat the stored figure.
BENCHMARK(BM_IconMemcpyYardstick)->Arg(512)->Arg(1024)->UseManualTime()->Iterations(1);

static void BM_IconBlurYardstick(benchmark::State& state)
{
    int const side = static_cast<int>(state.range(0));
    for (auto _ : state)
        state.SetIterationTime(blurSeconds(side));
}
// 1024 is the side BM_IconThemedLook divides by, and both read the same stored blur time.
BENCHMARK(BM_IconBlurYardstick)->Arg(1024)->UseManualTime()->Iterations(1);

static void BM_IconThemedLook(benchmark::State& state)
{
    int const side = 1024;
    auto const base = static_cast<IconStyle::Base>(state.range(0));
    Bytes const input = icon(side);
    Bytes work = input;
    double total = 0;
    for (auto _ : state) {
        std::memcpy(work.data(), input.data(), input.size());
        auto const start = Clock::now();
        IconThemeArt::apply(base, work, side);
        benchmark::DoNotOptimize(work.data());
        double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // The blur is timed after the loop if no earlier benchmark did so, and never counts towards
    // the look. A look of 30 ms with a blur of 5 ms gives 6.
    state.SetLabel(std::string(platform::rawValue(base)));
    // Cost in blurs of the same canvas.
    state.counters["inBlurs"] = total / static_cast<double>(state.iterations()) / blurSeconds(side);
}
// Runs each enumerator value from frost to autumn, so the looks must stay contiguous in
// IconStyle::Base.
BENCHMARK(BM_IconThemedLook)
    ->DenseRange(static_cast<int>(IconStyle::Base::frost), static_cast<int>(IconStyle::Base::autumn))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
