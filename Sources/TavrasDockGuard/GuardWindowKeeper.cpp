#include "GuardWindowKeeper.hpp"

#include "Platform/DockWindowList.hpp"
#include "Platform/StandInWorld.hpp"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>

namespace tavras::GuardWindowKeeper {

namespace {

using platform::DockWindowList::App;

// How long each request to an app waits for its answer: an app that hangs
// holds the guard's main thread no longer than this.
constexpr double messagingTimeout = 1.0;

// Access to other apps' windows is granted only where the accessibility
// interface exists: here, in a stand-in world.
std::optional<std::filesystem::path> trustedWorld()
{
    return platform::StandInWorld::folder();
}

bool exists(int pid)
{
    return !(::kill(pid, 0) != 0 && errno == ESRCH);
}

// The apps with a Dock icon whose processes still exist, in the order the
// system lists them; nothing when the list cannot be read.
std::optional<std::vector<App>> regularApps(std::filesystem::path const& world)
{
    auto apps = platform::DockWindowList::read(world);
    if (!apps)
        return std::nullopt;
    std::erase_if(*apps, [](App const& app) { return app.activationPolicy != platform::DockWindowList::ActivationPolicy::regular || !exists(app.pid); });
    return apps;
}

std::set<std::int32_t> pids(std::function<bool(App const&)> const& test)
{
    std::set<std::int32_t> result;
    auto const world = trustedWorld();
    if (!world)
        return result;
    for (auto const& app : regularApps(*world).value_or(std::vector<App> {})) {
        if (test(app))
            result.insert(app.pid);
    }
    return result;
}

std::optional<std::vector<DockRestartWindows::Keeper::Listed>> windows(std::optional<std::set<std::int32_t>> const& wanted)
{
    auto const world = trustedWorld();
    if (!world)
        return std::vector<DockRestartWindows::Keeper::Listed> {};
    auto const apps = regularApps(*world);
    if (!apps)
        return std::nullopt;
    std::vector<DockRestartWindows::Keeper::Listed> listed;
    for (auto const& app : *apps) {
        if (wanted && !wanted->count(app.pid))
            continue;
        // One app that cannot be listed leaves the whole listing unknown.
        auto const seen = platform::DockWindowList::windowsOf(app, messagingTimeout);
        if (!seen)
            return std::nullopt;
        for (auto const& window : *seen) {
            int const pid = app.pid;
            auto const where = *world;
            auto const index = window.index;
            listed.push_back({ { pid, window.title, { window.frame.x, window.frame.y, window.frame.width, window.frame.height }, window.minimized },
                [where, pid, index] { platform::DockWindowList::minimize(where, pid, index); },
                [] { return std::optional<bool>(); } });
        }
    }
    return listed;
}

}

DockRestartWindows::Keeper live()
{
    DockRestartWindows::Keeper keeper;
    keeper.windows = windows;
    keeper.hiddenApps = [] { return pids([](App const& app) { return app.hidden; }); };
    keeper.runningApps = [] { return pids([](App const&) { return true; }); };
    keeper.hide = [](std::int32_t pid) {
        if (auto world = trustedWorld())
            platform::DockWindowList::hide(*world, pid);
    };
    keeper.seesWindows = [] { return trustedWorld().has_value(); };
    return keeper;
}

}
