#include "FrameReference.hpp"
#include "Yardstick.hpp"

#include "Platform/ProcessSamples.hpp"
#include "TavrasSaver/SaverPlugin.hpp"
#include "TestSupport/VirtualDisplay.hpp"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Last: its Xlib macros would rename words of the headers above.
#include "TestSupport/SaverWindowOnlooker.hpp"

extern char** environ;

namespace {

constexpr int width = 2880, height = 1800;

TavrasSaverPlugin const* plugin()
{
    static TavrasSaverPlugin const* loaded = [] {
        std::string const library = std::string(TAVRAS_SAVER_BUNDLE) + "/Contents/MacOS/libTavrasSaver.so";
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        auto entry = handle ? reinterpret_cast<TavrasSaverPlugin const* (*)()>(dlsym(handle, TAVRAS_SAVER_ENTRY_POINT)) : nullptr;
        return entry ? entry() : nullptr;
    }();
    return loaded;
}

TavrasSaverViewRef* startSaver(TavrasSaverPlugin const* saver, std::vector<std::uint8_t>& pixels)
{
    TavrasSaverScreen const screen { 0, 0, width / 2.0, height / 2.0, 2, 60 };
    saver->setScreens(&screen, 1);
    saver->useVirtualTime(0);
    auto* view = saver->create(saver->principalClass, 0, 0, width / 2.0, height / 2.0, 0);
    saver->startAnimation(view);
    saver->render(view, width, height, pixels.data(), 0, nullptr);
    return view;
}

}

// From creating the principal view (the catalogue is loaded once per process
// before) to its first frame at 2880 × 1800 pixels.
static void BM_SaverStartToFirstFrame(benchmark::State& state)
{
    auto const* saver = plugin();
    if (!saver) {
        state.SkipWithError("no saver bundle");
        return;
    }
    std::vector<std::uint8_t> pixels(std::size_t { width } * height * 4);
    for (auto _ : state) {
        auto* view = startSaver(saver, pixels);
        state.PauseTiming();
        saver->destroy(view);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaverStartToFirstFrame)->Unit(benchmark::kMillisecond);

// One frame of the default look, 60 frames a second of media time apart.
static void BM_SaverSteadyFrame(benchmark::State& state)
{
    auto const* saver = plugin();
    if (!saver) {
        state.SkipWithError("no saver bundle");
        return;
    }
    std::vector<std::uint8_t> pixels(std::size_t { width } * height * 4);
    auto* view = startSaver(saver, pixels);
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;
        saver->runUntil(t);
        benchmark::DoNotOptimize(saver->render(view, width, height, pixels.data(), 0, nullptr));
    }
    saver->destroy(view);
}
BENCHMARK(BM_SaverSteadyFrame)->Unit(benchmark::kMillisecond);

// One more frame of the default look at 60 frames a second, as a host that
// keeps its frame asks for it (kept:1; kept:0 asks for whole frames, as
// before hosts kept theirs): the plug-in's time, particles and drawing.
// CPU time of all the process's threads and wall time, each a ratio to R,
// and the share of the frame drawn. Frames follow each other at once
// (paced:0) or a 60th of a second apart on the wall clock (paced:1), as a
// host that shows them asks for them: on a machine whose caches others
// share, what a frame left there is gone by the next, and drawing costs more.
static void BM_SaverOneMoreFrame(benchmark::State& state)
{
    auto const* saver = plugin();
    if (!saver) {
        state.SkipWithError("no saver bundle");
        return;
    }
    int const kept = static_cast<int>(state.range(0));
    bool const paced = state.range(1) != 0;
    std::vector<std::uint8_t> pixels(std::size_t { width } * height * 4);
    auto* view = startSaver(saver, pixels);
    double t = 0;
    // Past the look's start, so what is measured is its steady state.
    for (int i = 0; i < 60; ++i) {
        t += 1.0 / 60;
        saver->runUntil(t);
        saver->render(view, width, height, pixels.data(), kept, nullptr);
    }
    double const reference = tavras::bench::referenceSeconds(width, height);
    double cpu = 0, wall = 0, drawn = 0;
    std::int64_t frames = 0;
    auto const pacedFrom = std::chrono::steady_clock::now();
    for (auto _ : state) {
        t += 1.0 / 60;
        if (paced)
            std::this_thread::sleep_until(pacedFrom + (std::chrono::nanoseconds(1'000'000'000 / 60) * (frames + 1)));
        double const cpuStart = tavras::bench::processSeconds();
        auto const wallStart = std::chrono::steady_clock::now();
        saver->runUntil(t);
        TavrasSaverDamage damage {};
        benchmark::DoNotOptimize(saver->render(view, width, height, pixels.data(), kept, &damage));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu += tavras::bench::processSeconds() - cpuStart;
        for (std::size_t i = 0; i < damage.count; ++i)
            drawn += static_cast<double>(damage.rects[i].width) * damage.rects[i].height;
        ++frames;
    }
    saver->destroy(view);
    state.counters["R_ms"] = reference * 1000;
    state.counters["cpu_ms"] = cpu / static_cast<double>(frames) * 1000;
    state.counters["wall_ms"] = wall / static_cast<double>(frames) * 1000;
    state.counters["cpu_xR"] = cpu / static_cast<double>(frames) / reference;
    state.counters["wall_xR"] = wall / static_cast<double>(frames) / reference;
    // The share of the frame drawn again.
    state.counters["drawn"] = drawn / static_cast<double>(frames) / (double { width } * height);
}
BENCHMARK(BM_SaverOneMoreFrame)->ArgNames({ "kept", "paced" })->Args({ 1, 0 })->Args({ 0, 0 })->Args({ 1, 1 })->Unit(benchmark::kMillisecond)->Iterations(540);

namespace {

// What one run of the host cost, in seconds, by name.
using RunCosts = std::vector<std::pair<std::string, double>>;

// The stand-in host started on the bundle with these options and the
// environment given, its output dropped; 0 when it did not start.
pid_t startHost(std::vector<std::string> const& options, char** environment)
{
    std::string const host = TAVRAS_SAVER_HOST, bundle = TAVRAS_SAVER_BUNDLE;
    std::vector<char const*> arguments { host.c_str(), "--bundle", bundle.c_str() };
    for (auto const& option : options)
        arguments.push_back(option.c_str());
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int const spawned = posix_spawn(&pid, host.c_str(), &actions, nullptr, const_cast<char**>(arguments.data()), environment);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

// The CPU time of all the host's threads once it has ended, if it ran to its end.
std::optional<double> hostCPUSeconds(pid_t pid)
{
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    auto timeOf = [](timeval const& t) { return static_cast<double>(t.tv_sec) + (static_cast<double>(t.tv_usec) * 1e-6); };
    return timeOf(usage.ru_utime) + timeOf(usage.ru_stime);
}

// The stand-in host drawing the default look at 2880 × 1800 pixels (points
// of that size over `scale`) and 60 frames a second in memory for `seconds`
// of frames, from its start to its end: the CPU time of all its threads
// ("cpu") and the wall time ("wall").
std::optional<RunCosts> hostRun(int seconds, int scale)
{
    auto const start = std::chrono::steady_clock::now();
    pid_t const pid = startHost({ "--memory-only", "--seconds", std::to_string(seconds), "--fps", "60", "--size",
                                    std::to_string(width / scale) + "x" + std::to_string(height / scale), "--scale", std::to_string(scale) },
        environ);
    auto const cpu = pid ? hostCPUSeconds(pid) : std::nullopt;
    if (!cpu)
        return std::nullopt;
    return RunCosts { { "cpu", *cpu }, { "wall", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() } };
}

// One more frame as the host pays for it: a run of ten seconds of frames
// less a run of one, over the 540 frames between, the two runs alternated
// each iteration. R is measured again beside each pair, as load on a shared
// machine comes and goes over seconds; each iteration's costs are taken
// against its own R, and the medians are given ("<cost>_ms", "<cost>_xR").
template<class Run>
void measureOneMoreFrame(benchmark::State& state, Run run)
{
    std::vector<double> references;
    std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> costs;
    for (auto _ : state) {
        double const reference = tavras::bench::measureReferenceSeconds(width, height);
        auto const shorter = run(1);
        auto const longer = run(10);
        if (!shorter || !longer) {
            state.SkipWithError("the host did not run to its end");
            return;
        }
        references.push_back(reference);
        for (std::size_t i = 0; i < shorter->size(); ++i) {
            double const perFrame = ((*longer)[i].second - (*shorter)[i].second) / 540;
            auto& [seconds, ratios] = costs[(*shorter)[i].first];
            seconds.push_back(perFrame);
            ratios.push_back(perFrame / reference);
        }
    }
    state.counters["R_ms"] = tavras::bench::median(references) * 1000;
    for (auto const& [name, values] : costs) {
        state.counters[name + "_ms"] = tavras::bench::median(values.first) * 1000;
        state.counters[name + "_xR"] = tavras::bench::median(values.second);
    }
}

}

// The stand-in host drawing in memory. scale:2 is a Retina screen of
// 1440 × 900 points, the frame BM_SaverOneMoreFrame draws; scale:1 a screen
// of 2880 × 1800 points, which shows more snow.
static void BM_SaverHostOneMoreFrame(benchmark::State& state)
{
    int const scale = static_cast<int>(state.range(0));
    measureOneMoreFrame(state, [&](int seconds) { return hostRun(seconds, scale); });
}
BENCHMARK(BM_SaverHostOneMoreFrame)->ArgName("scale")->Arg(2)->Arg(1)->Unit(benchmark::kSecond)->Iterations(5);

namespace {

// How the saver's window stands while the host runs.
enum class Sight { shown, covered, unmapped };

// CPU time of a process so far, user and system.
double processCPUSeconds(pid_t pid)
{
    for (auto const& process : tavras::platform::ProcessSamples::live().all())
        if (process.pid == pid)
            return static_cast<double>(process.cpuNanoseconds) * 1e-9;
    return 0;
}

// The stand-in host drawing the default look at 2880 × 1800 pixels and 60
// frames a second for `seconds` of frames, shown in a window on `server`:
// the CPU time of the host ("host") and of the X server ("server") from the
// host's start to its end. Covered or unmapped, the window is so from as
// soon as it appears.
std::optional<RunCosts> windowRun(int seconds, Sight sight, tavras::test::VirtualDisplay const& server, tavras::test::SaverWindowOnlooker const& onlooker)
{
    std::string const display = "DISPLAY=" + server.name();
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "DISPLAY=", 8) != 0)
            environment.push_back(*entry);
    environment.push_back(const_cast<char*>(display.c_str()));
    environment.push_back(nullptr);
    double const serverBefore = processCPUSeconds(server.pid());
    pid_t const pid = startHost({ "--memory-only", "--window", "--seconds", std::to_string(seconds), "--fps", "60", "--size",
                                    std::to_string(width / 2) + "x" + std::to_string(height / 2), "--scale", "2" },
        environment.data());
    if (!pid)
        return std::nullopt;
    ::Window lid = 0;
    if (sight != Sight::shown) {
        if (::Window const saver = onlooker.saverWindow(std::chrono::seconds(30))) {
            if (sight == Sight::covered)
                lid = onlooker.lid();
            else
                XUnmapWindow(onlooker.display, saver);
            XSync(onlooker.display, False);
        }
    }
    auto const host = hostCPUSeconds(pid);
    double const serverAfter = processCPUSeconds(server.pid());
    if (lid) {
        XDestroyWindow(onlooker.display, lid);
        XSync(onlooker.display, False);
    }
    if (!host)
        return std::nullopt;
    return RunCosts { { "host", *host }, { "server", serverAfter - serverBefore } };
}

}

// One more frame as the host pays for it with its window on an X server
// (Xvfb of 2880 × 1800 pixels, started here), and as the server does: the
// window shown (sight:0), wholly covered by another window (sight:1) or
// unmapped (sight:2).
static void BM_SaverHostWindowOneMoreFrame(benchmark::State& state)
{
    if (!tavras::test::VirtualDisplay::installed()) {
        state.SkipWithError("Xvfb is not installed (scripts/setup installs it), so the host's window is not measured");
        return;
    }
    auto const sight = static_cast<Sight>(state.range(0));
    tavras::test::VirtualDisplay server(width, height);
    if (server.name().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    tavras::test::SaverWindowOnlooker onlooker(server.name());
    if (!onlooker.display) {
        state.SkipWithError("cannot open the display of Xvfb");
        return;
    }
    measureOneMoreFrame(state, [&](int seconds) { return windowRun(seconds, sight, server, onlooker); });
}
BENCHMARK(BM_SaverHostWindowOneMoreFrame)->ArgName("sight")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kSecond)->Iterations(5);
