#pragma once

#include "TavraKit/Look.hpp"
#include "TavraKit/SceneCollection.hpp"

#include <vector>

namespace tavras::SceneCollections {

struct Group {
    SceneCollection collection = SceneCollection::workAndFocus;
    std::vector<Look> looks {};

    SceneCollection id() const { return collection; }

    bool operator==(Group const&) const = default;
};

// The person's own shelf: the Mac-default look, then every own look.
std::vector<Look> yourScenes(std::vector<Look> const& builtIn, std::vector<Look> const& userLooks);
// Non-empty groups in collection order; looks keep their given order.
std::vector<Group> groups(std::vector<Look> const& looks);

}
