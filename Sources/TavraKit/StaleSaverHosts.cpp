/*
 * Selects the process ids of saver hosts that started before the installed date, judging a host by
 * its folder and file name.
 */
#include "TavraKit/StaleSaverHosts.hpp"

#include <array>

namespace tavras::StaleSaverHosts {

namespace {

constexpr std::array<std::string_view, 2> hostNames { "legacyScreenSaver", "legacyScreenSaver-x86_64" };

}

bool isHost(std::string_view executablePath)
{
    if (!executablePath.starts_with(hostFolder))
        return false;
    // The prefix just checked contains slashes, so rfind finds one. The whole last component must
    // equal a host name.
    auto slash = executablePath.rfind('/');
    auto name = executablePath.substr(slash + 1);
    for (auto host : hostNames)
        if (name == host)
            return true;
    return false;
}

std::vector<std::int32_t> pidsToStop(std::vector<Host> const& hosts, platform::Date installed, bool saverIsRunning)
{
    std::vector<std::int32_t> pids;
    if (saverIsRunning)
        return pids;
    // A host started at exactly the installed date is kept, since the comparison is strict.
    for (auto const& host : hosts)
        if (isHost(host.executablePath) && host.started < installed)
            pids.push_back(host.pid);
    return pids;
}

}
