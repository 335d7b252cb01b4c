/*
 * Turns two samples of the running processes into per-app rates, then ranks them and shapes them
 * into display rows. Each process counts toward the app bundle in its own path or that of its
 * nearest ancestor with one. CPU, GPU and energy come from counter differences over the span,
 * while memory is the later sample's figure. UsageBaseline keeps the earlier sample between calls
 * and decides when enough time has passed.
 */
#include "TavraKit/EnergyRanking.hpp"

#include "TavraKit/ProcessNames.hpp"

#include <algorithm>
#include <map>

namespace tavras {

namespace {

// The pointer refers into the caller's sample, so an Owner must not outlive it.
struct Owner {
    std::optional<std::string> bundle;
    ProcessUsage const* process = nullptr;
};

// Climbs from the process through its parents until a path lies in an app bundle. If none does,
// the process owns itself, not the last ancestor reached.
Owner owningApp(ProcessUsage const& process, UsageSample const& sample)
{
    ProcessUsage const* current = &process;
    for (int step = 0;; ++step) {
        if (auto bundle = EnergyRanking::appBundle(current->path))
            return { std::move(bundle), current };
        // Step 0 is the process itself, so at most seven ancestors are looked at. The limit also
        // ends the climb should the parent ids form a loop.
        if (step == 7 || current->parent <= 1)
            break;
        auto const parent = sample.find(current->parent);
        if (parent == sample.end())
            break;
        current = &parent->second;
    }
    return { std::nullopt, &process };
}

// True for an executable in the bundle but not in another app nested inside it: with bundle
// "/A.app", "/A.app/Contents/MacOS/A" counts and "/A.app/Contents/B.app/Contents/MacOS/B" does
// not.
bool isMainExecutable(std::string_view path, std::optional<std::string> const& bundle)
{
    if (!bundle || !path.starts_with(*bundle + "/"))
        return false;
    return path.substr(bundle->size() + 1).find(".app/") == std::string_view::npos;
}

// A counter that went down gives 0; the unsigned subtraction would otherwise wrap to a huge value.
std::uint64_t delta(std::uint64_t later, std::uint64_t earlier) { return later >= earlier ? later - earlier : 0; }

}

std::optional<std::string> EnergyRanking::appBundle(std::string_view executable)
{
    auto const at = executable.find(".app/");
    if (at == std::string_view::npos)
        return std::nullopt;
    // Keeps the four characters of ".app" and drops the slash: "/A.app/Contents/MacOS/A" gives
    // "/A.app".
    return std::string(executable.substr(0, at + 4));
}

std::string EnergyRanking::displayName(std::optional<std::string> const& bundlePath, std::string_view executable)
{
    if (bundlePath) {
        std::string_view name = *bundlePath;
        if (auto const slash = name.rfind('/'); slash != std::string_view::npos)
            name.remove_prefix(slash + 1);
        // Only the last extension goes, and a dot at the very start stays, so the name never
        // becomes empty here.
        if (auto const dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
            name = name.substr(0, dot);
        return std::string(name);
    }
    if (executable.find("/WebKit.framework/") != std::string_view::npos)
        return "Websites";
    std::string_view last = executable;
    if (auto const slash = last.rfind('/'); slash != std::string_view::npos)
        last.remove_prefix(slash + 1);
    return ProcessNames::friendly(last);
}

std::vector<AppEnergy> EnergyRanking::groups(UsageSample const& earlier, UsageSample const& later, double seconds)
{
    // Written as a negation so that a span that is not a number is refused along with zero and
    // negative ones.
    if (!(seconds > 0))
        return {};
    std::vector<AppEnergy> result;
    // Holds indexes into the result, as pointers would dangle when the vector grows.
    std::map<std::string, std::size_t, std::less<>> byKey;
    bool reportsEnergy = false;
    for (auto const& [pid, process] : later) {
        auto const before = earlier.find(pid);
        // A process without an earlier reading, or whose id now belongs to another path, is left
        // out: its counters have no matching start to subtract.
        if (before == earlier.end() || before->second.path != process.path)
            continue;
        if (process.energyNanojoules != 0)
            reportsEnergy = true;
        auto const owner = owningApp(process, later);
        std::string const key = owner.bundle ? *owner.bundle : owner.process->path;
        auto [slot, isNew] = byKey.try_emplace(key, result.size());
        if (isNew)
            result.push_back({ key, displayName(owner.bundle, owner.process->path), owner.bundle, {}, 0, 0.0, 0, 0 });
        auto& app = result[slot->second];
        // The app's main executable goes to the front of the list, ahead of its helpers.
        if (isMainExecutable(process.path, owner.bundle))
            app.pids.insert(app.pids.begin(), pid);
        else
            app.pids.push_back(pid);
        // Nanoseconds of work per second of span: 1.5e9 over 3 seconds gives 0.5, half of one
        // core.
        app.cpu += static_cast<double>(delta(process.cpuNanoseconds, before->second.cpuNanoseconds)) / 1e9 / seconds;
        app.gpu += static_cast<double>(delta(process.gpuNanoseconds, before->second.gpuNanoseconds)) / 1e9 / seconds;
        *app.watts += static_cast<double>(delta(process.energyNanojoules, before->second.energyNanojoules)) / 1e9 / seconds;
        app.memoryBytes += process.footprintBytes;
    }
    // When every counter reads zero, energy counts as unreported and the watts are cleared for all
    // apps, so a list never mixes apps with and without them.
    if (!reportsEnergy)
        for (auto& app : result)
            app.watts.reset();
    return result;
}

std::vector<AppEnergy> EnergyRanking::top(std::vector<AppEnergy> apps, UsageMeasure measure, std::size_t limit)
{
    auto const busy = [measure](AppEnergy const& app) {
        switch (measure) {
        case UsageMeasure::cpu:
            return app.cpu >= quietBelow;
        case UsageMeasure::gpu:
            return app.gpu >= quietBelow;
        case UsageMeasure::memory:
            return app.memoryBytes > 0;
        case UsageMeasure::energy:
            // Either measure is enough to stay, so a busy app remains where no watts are known.
            return app.cpu >= quietBelow || (app.watts && *app.watts >= quietBelowWatts);
        }
        return false;
    };
    auto const key = [measure](AppEnergy const& app) -> double {
        switch (measure) {
        case UsageMeasure::cpu:
            return app.cpu;
        case UsageMeasure::gpu:
            return app.gpu;
        case UsageMeasure::memory:
            return static_cast<double>(app.memoryBytes);
        case UsageMeasure::energy:
            return app.watts ? *app.watts : app.cpu;
        }
        return 0;
    };
    std::erase_if(apps, [&](AppEnergy const& app) { return !busy(app); });
    std::stable_sort(apps.begin(), apps.end(), [&](AppEnergy const& a, AppEnergy const& b) {
        // Byte counts are compared as integers, because large ones can lose precision as doubles.
        if (measure == UsageMeasure::memory && a.memoryBytes != b.memoryBytes)
            return a.memoryBytes > b.memoryBytes;
        double const ka = key(a), kb = key(b);
        if (ka != kb)
            return ka > kb;
        return a.name < b.name;
    });
    if (apps.size() > limit)
        apps.resize(limit);
    return apps;
}

// Meters are relative to the largest weight among the rows shown: 2 W and 0.5 W give 1 and 0.25.
// With no positive peak there are no meters, which also avoids dividing by zero.
std::vector<widgetface::Row> EnergyRanking::rows(std::vector<AppEnergy> const& apps, std::size_t limit, bool meters)
{
    auto const count = std::min(limit, apps.size());
    auto const weight = [](AppEnergy const& app) { return app.watts ? *app.watts : app.cpu; };
    double peak = 0;
    for (std::size_t i = 0; i < count; ++i)
        peak = std::max(peak, weight(apps[i]));
    bool const shows = meters && peak > 0;
    std::vector<widgetface::Row> result;
    for (std::size_t i = 0; i < count; ++i)
        result.push_back({ apps[i].name, apps[i].compactValue(), shows ? std::optional<double>(std::min(weight(apps[i]) / peak, 1.0)) : std::nullopt });
    return result;
}

std::optional<std::vector<AppEnergy>> UsageBaseline::groups(UsageSample const& usage, double time)
{
    if (!m_last) {
        m_last = Last { usage, time };
        return std::nullopt;
    }
    double const seconds = time - m_last->time;
    // The old sample stays when a call comes too soon, so the span keeps growing: with calls at 0,
    // 0.5 and 1.0 seconds, the third gives rates over a full second.
    if (!(seconds >= minimumSeconds))
        return std::nullopt;
    auto result = EnergyRanking::groups(m_last->usage, usage, seconds);
    m_last = Last { usage, time };
    return result;
}

}
