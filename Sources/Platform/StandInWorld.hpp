#pragma once

#include "Platform/DockWindowList.hpp"
#include "Platform/PropertyList.hpp"

#include <filesystem>
#include <optional>
#include <sys/types.h>

// The Mac's Dock world as our stand-in programs keep it, in one folder
// ($TAVRAS_STANDIN_WORLD): the running Dock's live state and the windows of
// the apps around it. The Dock's preferences are the preferences store's
// (Preferences) like every domain's.
namespace tavras::platform::StandInWorld {

// Nothing when the setting is unset.
std::optional<std::filesystem::path> folder();

// Serialises the read-change-write of the world's files between the
// stand-in programs and the library (an exclusive lock on a file of the
// world).
class Lock {
public:
    explicit Lock(std::filesystem::path const& world);
    ~Lock();
    Lock(Lock const&) = delete;
    Lock& operator=(Lock const&) = delete;

private:
    int m_fd = -1;
};

// The running Dock's live values: what it read from its domain at start,
// changed since only through System Events (the osascript stand-in).
struct DockLive {
    pid_t pid = 0;
    PropertyList::Dictionary values;
};
std::optional<DockLive> readDockLive(std::filesystem::path const& world);
void writeDockLive(std::filesystem::path const& world, DockLive const& live);

// The calls of the launchctl stand-in, one line each.
std::filesystem::path launchctlLog(std::filesystem::path const& world);

// A Dock started while this file exists ignores SIGTERM.
std::filesystem::path dockIgnoresTermFile(std::filesystem::path const& world);

}
