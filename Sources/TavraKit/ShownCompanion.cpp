/*
 * Chooses between the person's pick and the scene's suggestion by whether petIDs holds the pick's
 * id.
 */
#include "TavraKit/ShownCompanion.hpp"

namespace tavras {

ShownCompanion ShownCompanion::resolve(std::optional<CompanionChoice> const& pick, std::optional<CompanionChoice> const& suggestion,
    std::set<std::string> const& petIDs)
{
    if (pick && petIDs.contains(pick->builtInID)) {
        CompanionMovement movement { pick->movement.speed, suggestion ? suggestion->movement.spot : std::nullopt };
        return { CompanionChoice { pick->builtInID, pick->name, movement }, Source::pick, std::nullopt };
    }
    // Missing marks a pick whose id is unknown; with no pick, blocked stays empty.
    return { suggestion, Source::scene, pick ? std::optional(Blocked::missing) : std::nullopt };
}

}
