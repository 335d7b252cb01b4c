/*
 * Picks the support folder's name from the bundle identifier: an ending of ".dev" gives the dev
 * name, anything else or no identifier the release name.
 */
#include "TavraKit/SupportFolder.hpp"

#include <cstdlib>

namespace tavras::SupportFolder {

std::string_view name(std::optional<std::string_view> bundleID)
{
    if (bundleID && bundleID->ends_with(".dev"))
        return dev;
    return release;
}

std::string_view name()
{
    char const* bundleID = std::getenv("TAVRAS_BUNDLE_ID");
    return bundleID ? name(std::string_view(bundleID)) : release;
}

}
