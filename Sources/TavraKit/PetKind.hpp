#pragma once

#include <optional>
#include <set>
#include <string>

namespace tavras {

// The sort of animal a companion is, for how fast it runs.
enum class PetKind { dog, cat, penguin, other };

constexpr double runSpeedFactor(PetKind kind)
{
    switch (kind) {
    case PetKind::dog:
        return 4.2;
    case PetKind::cat:
        return 3.6;
    case PetKind::penguin:
        return 2.2;
    case PetKind::other:
        break;
    }
    return 3.0;
}

namespace PetKinds {

std::set<std::string> const& dogIDs();
std::set<std::string> const& catIDs();
// Ids compare as exact text.
PetKind of(std::optional<std::string> const& companionID);

}

}
