/*
 * Keeps a simulated Dock's state as files in one folder named by an environment variable. The
 * functions take that folder as a parameter and build the file paths from it. Reading and writing
 * the live state do not take the Lock, so a caller that changes the state holds one around both.
 */
#include "Platform/StandInWorld.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tavras::platform::StandInWorld {

namespace fs = std::filesystem;

std::optional<fs::path> folder()
{
    char const* world = std::getenv("TAVRAS_STANDIN_WORLD");
    if (!world || !*world)
        return std::nullopt;
    return fs::path(world);
}

Lock::Lock(fs::path const& world)
{
    // Close-on-exec keeps a program started meanwhile from inheriting the descriptor, which would
    // hold the lock beyond this object's life.
    m_fd = ::open((world / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_EX);
}

Lock::~Lock()
{
    // Closing the descriptor releases the lock; the file itself stays.
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

fs::path dockLiveFile(fs::path const& world)
{
    return world / "Dock.live.plist";
}

}

std::optional<DockLive> readDockLive(fs::path const& world)
{
    try {
        auto list = PropertyList::readFile(dockLiveFile(world));
        if (!list)
            return std::nullopt;
        auto const* pid = list->find("pid");
        auto const* values = list->find("values");
        if (!pid || !pid->integer() || !values || !values->dictionary())
            return std::nullopt;
        return DockLive { static_cast<pid_t>(*pid->integer()), *values->dictionary() };
    } catch (PropertyListError const&) {
        return std::nullopt;
    }
}

void writeDockLive(fs::path const& world, DockLive const& live)
{
    PropertyList::Dictionary state;
    state["pid"] = live.pid;
    state["values"] = live.values;
    PropertyList(std::move(state)).writeFile(dockLiveFile(world));
}

fs::path launchctlLog(fs::path const& world)
{
    return world / "launchctl.log";
}

fs::path dockIgnoresTermFile(fs::path const& world)
{
    return world / "Dock.ignores-SIGTERM";
}

}
