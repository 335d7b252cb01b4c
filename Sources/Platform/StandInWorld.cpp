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
    m_fd = ::open((world / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd >= 0)
        ::flock(m_fd, LOCK_EX);
}

Lock::~Lock()
{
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

namespace {

fs::path playerFile(fs::path const& world, std::string_view bundleID)
{
    return world / ("Player." + std::string(bundleID) + ".plist");
}

std::string textOf(PropertyList const& list, std::string_view key)
{
    auto const* value = list.find(key);
    return value && value->string() ? *value->string() : std::string();
}

}

std::optional<Player> readPlayer(fs::path const& world, std::string_view bundleID)
{
    try {
        auto list = PropertyList::readFile(playerFile(world, bundleID));
        if (!list || !list->dictionary())
            return std::nullopt;
        Player player;
        if (auto const* running = list->find("running"))
            player.running = running->boolean().value_or(false);
        player.state = textOf(*list, "state");
        if (auto const* position = list->find("position"))
            player.position = position->number();
        if (auto const* track = list->find("track"); track && track->dictionary()) {
            auto const* duration = track->find("duration");
            player.track = Player::Track { textOf(*track, "name"), textOf(*track, "artist"), textOf(*track, "album"), textOf(*track, "id"), duration ? duration->number().value_or(0) : 0 };
        }
        if (auto const* comma = list->find("decimalComma"))
            player.decimalComma = comma->boolean().value_or(false);
        return player;
    } catch (PropertyListError const&) {
        return std::nullopt;
    }
}

void writePlayer(fs::path const& world, std::string_view bundleID, Player const& player)
{
    PropertyList::Dictionary values;
    values["running"] = player.running;
    values["state"] = player.state;
    if (player.position)
        values["position"] = *player.position;
    if (player.track) {
        PropertyList::Dictionary track;
        track["name"] = player.track->name;
        track["artist"] = player.track->artist;
        track["album"] = player.track->album;
        track["id"] = player.track->id;
        track["duration"] = player.track->duration;
        values["track"] = std::move(track);
    }
    values["decimalComma"] = player.decimalComma;
    PropertyList(std::move(values)).writeFile(playerFile(world, bundleID));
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
