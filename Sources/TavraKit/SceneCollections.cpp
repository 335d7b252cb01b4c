/*
 * Sorts looks into gallery shelves: the person's own, and one for each themed collection that has
 * looks. Both functions copy the looks they pick.
 */
#include "TavraKit/SceneCollections.hpp"

namespace tavras::SceneCollections {

std::vector<Look> yourScenes(std::vector<Look> const& builtIn, std::vector<Look> const& userLooks)
{
    std::vector<Look> result;
    for (auto const& look : builtIn) {
        if (look.id == LookStyles::macDefaultLookID)
            result.push_back(look);
    }
    result.insert(result.end(), userLooks.begin(), userLooks.end());
    return result;
}

std::vector<Group> groups(std::vector<Look> const& looks)
{
    std::vector<Group> result;
    // Looping over collections first fixes the order of the groups; a look that matches no
    // collection lands in none.
    for (auto collection : platform::allCases<SceneCollection>()) {
        Group group { collection };
        for (auto const& look : looks) {
            if (look.collection == collection)
                group.looks.push_back(look);
        }
        if (!group.looks.empty())
            result.push_back(std::move(group));
    }
    return result;
}

}
