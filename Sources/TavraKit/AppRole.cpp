/*
 * Sorts the process into a role from its bundle identifier and test markers, and settles which of
 * several running copies gives way.
 */
#include "TavraKit/AppRole.hpp"

#include <algorithm>

namespace tavras::AppRoles {

namespace {

bool isProductBundle(std::optional<std::string> const& bundleID)
{
    return bundleID && std::ranges::find(tavrasBundleIDs, std::string_view(*bundleID)) != std::end(tavrasBundleIDs);
}

}

AppRole decide(std::optional<std::string> const& bundleID, std::map<std::string, std::string> const& environment, bool xctestLoaded, bool isCommand)
{
    bool const isProduct = isProductBundle(bundleID);
    bool const testEnvironment = environment.contains("XCTestConfigurationFilePath") || environment.contains("XCTestBundlePath");
    // A loaded XCTest outranks even the product's own bundle identifier. The environment variables
    // alone count only outside the product, so an app that merely inherits them keeps its role.
    if (xctestLoaded || (testEnvironment && !isProduct))
        return AppRole::testHost;
    if (isCommand)
        return AppRole::command;
    return isProduct ? AppRole::app : AppRole::unbundled;
}

bool isTavras(std::optional<std::string> const& bundleID, std::optional<std::filesystem::path> const& executable)
{
    if (isProductBundle(bundleID))
        return true;
    if (!executable)
        return false;
    // Normalised first, so a path with "Contents/./MacOS" still matches.
    return executable->lexically_normal().string().ends_with(".app/Contents/MacOS/Tavras");
}

bool shouldYield(std::int32_t ownPID, std::optional<platform::Date> ownLaunch, std::vector<RunningCopy> const& others)
{
    for (auto const& other : others) {
        if (other.pid == ownPID)
            continue;
        if (!other.launch)
            return true;
        if (!ownLaunch)
            continue;
        if (*other.launch < *ownLaunch)
            return true;
        // On equal launch times the lower pid stays: of 410 and 420, only 420 yields.
        if (*other.launch == *ownLaunch && other.pid < ownPID)
            return true;
    }
    return false;
}

}
