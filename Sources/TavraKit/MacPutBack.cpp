/*
 * Reads the put-back agent's arguments and decides from the app's situation what to undo.
 */
#include "TavraKit/MacPutBack.hpp"

#include <algorithm>
#include <filesystem>

namespace tavras::MacPutBack {

std::string agentLabel(std::string_view bundleID)
{
    return std::string(bundleID) + ".mac-put-back";
}

std::optional<std::string> appPath(std::vector<std::string> const& arguments)
{
    auto const found = std::find(arguments.begin(), arguments.end(), appFlag);
    // A flag that comes last has no path after it and counts as no path.
    if (found == arguments.end() || std::next(found) == arguments.end())
        return std::nullopt;
    return *std::next(found);
}

bool isInTrash(std::string_view path)
{
    // Whole path components are compared, so a folder named ".Trash-old" does not count.
    for (auto const& component : std::filesystem::path(path)) {
        if (component == ".Trash" || component == ".Trashes")
            return true;
    }
    return false;
}

Decision decide(Situation const& s)
{
    // An app that opens at login and has not ended is left to itself; otherwise its changes are
    // undone as on a quit.
    if (s.appExists && !s.tavrasRuns && s.changesLeft)
        return s.opensAtLogin && !s.tavrasEnded ? Decision::nothing : Decision::asAQuit;
    // Applies even with no changes left, because the removal is still due.
    if (!s.appExists && !s.tavrasRuns)
        return Decision::everythingThenRemove;
    return Decision::nothing;
}

}
