#pragma once

#include "Platform/DockWindowList.hpp"
#include "Platform/Preferences.hpp"
#include "Platform/StandInWorld.hpp"
#include "TavraKit/DockRestartWindows.hpp"
#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tavras::test {

// The Mac's Dock world in a temporary folder: the preferences store, the
// stand-in programs in place of the Mac's, and on request a running
// stand-in Dock with its relauncher. The settings that point the code at it
// are set for the fixture's life and restored afterwards.
class DockWorld {
public:
    DockWorld()
    {
        std::filesystem::create_directories(world());
        setSetting("TAVRAS_DEFAULTS_FOLDER", (m_folder.path() / "Preferences").string());
        setSetting("TAVRAS_STANDIN_WORLD", world().string());
        setSetting("TAVRAS_MAC_PROGRAMS", TAVRAS_STANDINS_DIR);
        // Every test run on this machine shares one user: until a Dock of
        // this world runs, the lookup must find none of theirs.
        setSetting("TAVRAS_DOCK_SESSION", "2147483646");
    }

    ~DockWorld()
    {
        stopDock();
        for (auto const& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

    DockWorld(DockWorld const&) = delete;
    DockWorld& operator=(DockWorld const&) = delete;

    std::filesystem::path world() const { return m_folder.path() / "World"; }
    platform::Preferences preferences() const { return platform::Preferences(m_folder.path() / "Preferences"); }

    // Writes the Dock's domain file as the person left it.
    void setDockDomain(platform::PropertyList::Dictionary const& values) const
    {
        platform::PropertyList(values).writeFile(preferences().file("com.apple.dock"));
    }
    platform::PropertyList::Dictionary dockDomain() const { return platform::Preferences::readDomainFile(preferences().file("com.apple.dock")); }

    void startDock()
    {
        std::string const relauncher = std::string(TAVRAS_STANDINS_DIR) + "/DockRelauncher";
        std::string const dock = std::string(TAVRAS_STANDINS_DIR) + "/Dock";
        char* arguments[] = { const_cast<char*>(relauncher.c_str()), const_cast<char*>(dock.c_str()), nullptr };
        ASSERT_EQ(::posix_spawn(&m_relauncher, relauncher.c_str(), nullptr, nullptr, arguments, environ), 0);
        // The relauncher leads a session of its own: its id names the session.
        setSetting("TAVRAS_DOCK_SESSION", std::to_string(m_relauncher));
        ASSERT_TRUE(eventually([&] { return livePID().has_value(); })) << "the stand-in Dock did not start";
    }

    void stopDock()
    {
        if (m_relauncher <= 0)
            return;
        ::kill(m_relauncher, SIGTERM);
        int status = 0;
        ::waitpid(m_relauncher, &status, 0);
        m_relauncher = 0;
    }

    // The running Dock of this world, as it published itself.
    std::optional<pid_t> livePID() const
    {
        auto live = platform::StandInWorld::readDockLive(world());
        if (!live || ::kill(live->pid, 0) != 0)
            return std::nullopt;
        return live->pid;
    }
    std::optional<platform::PropertyList> liveValue(std::string_view key) const
    {
        auto live = platform::StandInWorld::readDockLive(world());
        if (!live || !live->values.count(std::string(key)))
            return std::nullopt;
        return live->values.at(std::string(key));
    }

    static bool eventually(std::function<bool()> const& condition, double seconds = 8)
    {
        auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return condition();
    }

    // The keeper over the world's window list, as the guard's keeper is
    // over the Mac's accessibility interface (it too waits 1 second for an
    // app), but reading a window's state again when asked.
    DockRestartWindows::Keeper keeper() const
    {
        using platform::DockWindowList::App;
        auto const where = world();
        auto const regular = [where] {
            auto apps = platform::DockWindowList::read(where);
            if (apps)
                std::erase_if(*apps, [](App const& app) { return app.activationPolicy != platform::DockWindowList::ActivationPolicy::regular; });
            return apps;
        };
        DockRestartWindows::Keeper keeper;
        keeper.windows = [where, regular](std::optional<std::set<std::int32_t>> const& pids) -> std::optional<std::vector<DockRestartWindows::Keeper::Listed>> {
            auto const apps = regular();
            if (!apps)
                return std::nullopt;
            std::vector<DockRestartWindows::Keeper::Listed> listed;
            for (auto const& app : *apps) {
                if (pids && !pids->count(app.pid))
                    continue;
                auto const seen = platform::DockWindowList::windowsOf(app, 1.0);
                if (!seen)
                    return std::nullopt;
                for (auto const& w : *seen) {
                    int const pid = app.pid;
                    auto const i = w.index;
                    listed.push_back({ { pid, w.title, { w.frame.x, w.frame.y, w.frame.width, w.frame.height }, w.minimized },
                        [where, pid, i] { platform::DockWindowList::minimize(where, pid, i); },
                        [where, pid, i]() -> std::optional<bool> {
                            auto now = platform::DockWindowList::read(where);
                            for (auto const& a : now.value_or(std::vector<App> {})) {
                                if (a.pid == pid && i < a.windows.size())
                                    return platform::DockWindowList::isMinimized(a.windows[i]);
                            }
                            return std::nullopt;
                        } });
                }
            }
            return listed;
        };
        keeper.hiddenApps = [regular] {
            std::set<std::int32_t> hidden;
            for (auto const& app : regular().value_or(std::vector<App> {})) {
                if (app.hidden)
                    hidden.insert(app.pid);
            }
            return hidden;
        };
        keeper.runningApps = [regular] {
            std::set<std::int32_t> running;
            for (auto const& app : regular().value_or(std::vector<App> {}))
                running.insert(app.pid);
            return running;
        };
        keeper.hide = [where](std::int32_t pid) { platform::DockWindowList::hide(where, pid); };
        keeper.seesWindows = [] { return true; };
        return keeper;
    }

private:
    void setSetting(std::string const& name, std::string const& value)
    {
        if (!m_saved.count(name)) {
            char const* before = std::getenv(name.c_str());
            m_saved[name] = before ? std::optional<std::string>(before) : std::nullopt;
        }
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    TemporaryFolder m_folder;
    pid_t m_relauncher = 0;
    std::map<std::string, std::optional<std::string>> m_saved;
};

}
