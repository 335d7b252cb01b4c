/*
 * Names staging folders and their marker files, and judges from a folder's name and entries
 * whether its processes have ended. The running test is passed in, with isRunningLive() as the one
 * that asks the system.
 */
#include "TavraKit/Morph/ConverterStaging.hpp"

#include "Platform/ProcessTable.hpp"
#include "Platform/Text.hpp"

namespace tavras {

std::string ConverterStaging::markerName(std::int32_t pid)
{
    return std::string(markerPrefix) + std::to_string(pid);
}

std::string ConverterStaging::folderPrefix(std::string_view processName)
{
    return "NSIRD_" + std::string(processName) + "_";
}

bool ConverterStaging::isLeftover(std::string_view folderName, std::vector<std::string> const& contents, std::string_view processName,
    std::function<bool(std::int32_t)> const& isRunning)
{
    if (processName.empty() || !folderName.starts_with(folderPrefix(processName)))
        return false;
    bool marked = false;
    for (auto const& entry : contents) {
        if (!std::string_view(entry).starts_with(markerPrefix))
            continue;
        auto const pid = platform::int32FromText(std::string_view(entry).substr(markerPrefix.size()));
        // An entry whose suffix is no positive process id counts as no marker at all.
        if (!pid || *pid <= 0)
            continue;
        marked = true;
        // One running process is enough to keep the folder, whatever the other markers say.
        if (isRunning(*pid))
            return false;
    }
    return marked;
}

bool ConverterStaging::isRunningLive(std::int32_t pid)
{
    return platform::ProcessTable::isRunning(pid);
}

}
