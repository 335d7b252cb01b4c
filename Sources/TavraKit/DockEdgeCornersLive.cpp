/*
 * Backs the corner lookup with stored preferences. The returned function owns its store, so it
 * outlives the call, and asks it again for every key.
 */
#include "TavraKit/DockEdgeCorners.hpp"

#include "Platform/Preferences.hpp"

namespace tavras::DockEdgeCorners {

Source Source::preferences(std::filesystem::path const& folder)
{
    return { [store = platform::Preferences(folder)](std::string const& key) -> std::optional<double> {
        auto const value = store.copyValue(key, dockDomain);
        return value ? value->number() : std::nullopt;
    } };
}

Source Source::live()
{
    return preferences(platform::Preferences::defaultFolder());
}

}
