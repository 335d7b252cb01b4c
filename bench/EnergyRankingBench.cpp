// One live sample of every running process turned into app groups and the
// busiest of them, against a bare loop that opens and reads /proc/<pid>/stat
// for the same processes in the same run ("xStat").
#include "Platform/ProcessSamples.hpp"
#include "TavraKit/EnergyRanking.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tavras;

namespace {

// The yardstick: the least any sampler has to do per process.
std::size_t bareStatLoop(std::vector<std::int32_t> const& pids)
{
    std::size_t bytes = 0;
    char buffer[1024];
    for (auto const pid : pids) {
        std::string const path = "/proc/" + std::to_string(pid) + "/stat";
        int const fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        auto const count = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
        bytes += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    return bytes;
}

template<class Work>
double secondsOf(Work work)
{
    auto const start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void sampleGroupAndRank(benchmark::State& state)
{
    auto const sampler = platform::ProcessSamples::live();
    auto previous = usageSample(sampler.all());
    std::vector<std::int32_t> pids;
    for (auto const& [pid, usage] : previous)
        pids.push_back(pid);
    double total = 0;
    double yardstick = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        yardstick += secondsOf([&] { benchmark::DoNotOptimize(bareStatLoop(pids)); });
        state.ResumeTiming();
        total += secondsOf([&] {
            auto current = usageSample(sampler.all());
            auto const apps = EnergyRanking::groups(previous, current, 1.0);
            auto const top = EnergyRanking::top(apps, UsageMeasure::energy, 5);
            benchmark::DoNotOptimize(top.data());
            previous = std::move(current);
        });
        ++n;
    }
    state.counters["processes"] = static_cast<double>(pids.size());
    state.counters["stat_ms"] = yardstick / static_cast<double>(n) * 1000;
    state.counters["xStat"] = total / yardstick;
}

}

BENCHMARK(sampleGroupAndRank)->Unit(benchmark::kMillisecond);
