/*
 * Finds a present built-in look for an id whose look was withdrawn. Ids without the built-in
 * prefix and ids still in the given set pass through surviving unchanged. For the rest, candidate
 * proposes a replacement, which counts only if the set holds it; after that come fallbackID and
 * finally the Mac-default id.
 */
#include "TavraKit/RemovedLooks.hpp"

#include "TavraKit/LookStyle.hpp"

#include <array>
#include <optional>

namespace tavras::RemovedLooks {

namespace {

constexpr std::string_view builtInPrefix = "builtin.";

std::optional<std::string> candidate(std::string const& id)
{
    // Scenes that were once built in three numbered sets kept their slugs.
    for (std::string_view prefix : std::array<std::string_view, 3> { "builtin.scene-", "builtin.scene2-", "builtin.scene3-" }) {
        // Drops the set number and keeps the slug: "builtin.scene2-harbor" becomes
        // "builtin.harbor". Such ids return here and never reach the map.
        if (id.starts_with(prefix))
            return std::string(builtInPrefix) + id.substr(prefix.size());
    }
    auto const& map = closest();
    if (auto entry = map.find(id); entry != map.end())
        return entry->second;
    return std::nullopt;
}

}

std::map<std::string, std::string, std::less<>> const& closest()
{
    // Built on the first call and shared from then on, so the returned reference stays valid.
    static std::map<std::string, std::string, std::less<>> const map {
        { "builtin.sakura-hills", "builtin.sakura-breeze" },
        { "builtin.cozy-cabin", "builtin.snowed-in-cabin" },
        { "builtin.mountain-village", "builtin.snowed-in-cabin" },
        { "builtin.photo-fireplace-snow", "builtin.snowed-in-cabin" },
        { "builtin.midnight-forest", "builtin.witching-woods" },
        { "builtin.bayou-night", "builtin.firefly-bayou" },
        { "builtin.castle-hill", "builtin.castle-on-the-hill" },
        { "builtin.city-park", "builtin.picnic-in-the-park" },
        { "builtin.jungle-ruins", "builtin.lost-temple" },
        { "builtin.mushroom-forest", "builtin.glowshroom-grove" },
        { "builtin.polar-night", "builtin.ice-floe-night" },
        { "builtin.painted-northern-sky", "builtin.ice-floe-night" },
        { "builtin.waterfall-cliffs", "builtin.rainbow-falls" },
        { "builtin.photo-waterfall-forest", "builtin.rainbow-falls" },
        { "builtin.zen-garden", "builtin.ink-and-maple" },
        { "builtin.painted-desert-sunset", "builtin.ember-dunes" },
        { "builtin.painted-snowy-pines", "builtin.blue-hour-pines" },
        { "builtin.painted-cherry-dusk", "builtin.blossom-lake" },
        { "builtin.photo-campfire-shore", "builtin.campfire-stories" },
        { "builtin.photo-golden-birches", "builtin.golden-october" },
    };
    return map;
}

std::string surviving(std::string const& id, std::set<std::string> const& builtInIDs)
{
    if (!id.starts_with(builtInPrefix) || builtInIDs.contains(id))
        return id;
    // Only one step is taken: a replacement that is itself missing from the set is not looked up
    // again, so each entry should name a current look directly.
    if (auto found = candidate(id); found && builtInIDs.contains(*found))
        return *found;
    if (builtInIDs.contains(std::string(fallbackID)))
        return std::string(fallbackID);
    // This last id is returned without asking the set.
    return std::string(LookStyles::macDefaultLookID);
}

}
