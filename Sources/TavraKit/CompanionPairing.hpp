#pragma once

#include "TavraKit/HomeStyle.hpp"
#include "TavraKit/ToyKind.hpp"

#include <map>
#include <string>
#include <vector>

namespace tavras {

// A built-in companion's own home and toys.
struct CompanionPairing {
    HomeStyle home = HomeStyle::automatic;
    // In the order the play menu offers them.
    std::vector<ToyKind> toys;

    // Every home style but `automatic` belongs to exactly one companion.
    static std::map<std::string, CompanionPairing, std::less<>> const& byCompanionID();

    bool operator==(CompanionPairing const&) const = default;
};

}
