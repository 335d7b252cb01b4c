/*
 * Sorts companions into kinds by matching fixed ids; no id and an unlisted id both give `other`,
 * so a new companion gets that kind's run speed until it is added here.
 */
#include "TavraKit/PetKind.hpp"

namespace tavras::PetKinds {

std::set<std::string> const& dogIDs()
{
    static std::set<std::string> const ids { "scout", "bean" };
    return ids;
}

std::set<std::string> const& catIDs()
{
    static std::set<std::string> const ids { "mochi", "shadow" };
    return ids;
}

PetKind of(std::optional<std::string> const& companionID)
{
    if (!companionID)
        return PetKind::other;
    if (dogIDs().contains(*companionID))
        return PetKind::dog;
    if (catIDs().contains(*companionID))
        return PetKind::cat;
    if (*companionID == "pebble")
        return PetKind::penguin;
    return PetKind::other;
}

}
