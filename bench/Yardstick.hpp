#pragma once

// Timing against a yardstick measured in the same run, for benchmarks whose
// yardstick is not a frame composite.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace tavras::bench {

// The CPU time of all this process's threads so far.
inline double processSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + (static_cast<double>(now.tv_nsec) * 1e-9);
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t const middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Seconds per round of `work`, after one round to warm up.
template<class Work>
double secondsPerRound(int rounds, Work work)
{
    work();
    auto const start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

// Runs `work` each iteration and reports its mean time as a ratio to the
// yardstick ("x" + name), with the yardstick itself in microseconds.
template<class Work>
void measureAgainst(benchmark::State& state, double yardstickSeconds, std::string const& name, Work work)
{
    double total = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        work();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++n;
    }
    state.counters[name + "_us"] = yardstickSeconds * 1e6;
    state.counters["x" + name] = total / static_cast<double>(n) / yardstickSeconds;
}

// Runs `yardstick` and `work` in turns each iteration, so that both meet the
// same load on a shared machine, and reports the mean time of `work` as a
// ratio to the yardstick's ("x" + name), with both in microseconds.
template<class Yardstick, class Work>
void measureInTurns(benchmark::State& state, std::string const& name, Yardstick yardstick, Work work)
{
    auto timed = [](auto& run) {
        auto const start = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double yardstickTotal = 0, workTotal = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        yardstickTotal += timed(yardstick);
        workTotal += timed(work);
        ++n;
    }
    state.counters[name + "_us"] = yardstickTotal / static_cast<double>(n) * 1e6;
    state.counters["work_us"] = workTotal / static_cast<double>(n) * 1e6;
    state.counters["x" + name] = workTotal / yardstickTotal;
}

}
