/*
 * Carries one set of app icon settings into the active look and into the person's other looks, and
 * reports just the looks that this altered.
 */
#include "TavraKit/PersonalIconsMigration.hpp"

#include "TavraKit/LookSwitch.hpp"

namespace tavras::PersonalIconsMigration {

std::optional<Result> fold(AppIconSettings const& settings, Look const& active, std::vector<Look> const& userLooks, std::string const& newID,
    std::set<std::string> const& existingNames)
{
    if (settings == AppIconSettings {})
        return std::nullopt;
    std::vector<Look> updated;
    for (auto const& look : userLooks) {
        // The active look is folded separately below; handling it here as well would report it
        // twice.
        if (look.id == active.id)
            continue;
        auto changed = look.keepingIcons(settings);
        if (changed != look)
            updated.push_back(std::move(changed));
    }
    auto changed = active.keepingIcons(settings);
    if (changed == active) {
        // The active look already has these icons, but other looks may still have changed and must
        // be reported.
        if (updated.empty())
            return std::nullopt;
        return Result { active, false, std::move(updated) };
    }
    if (active.isBuiltIn()) {
        // A built-in look never changes in place: the person gets a copy.
        auto const name = LookSwitch::copyName(active.name, active.name, existingNames);
        return Result { changed.ownCopy(newID, name), true, std::move(updated) };
    }
    return Result { std::move(changed), false, std::move(updated) };
}

}
