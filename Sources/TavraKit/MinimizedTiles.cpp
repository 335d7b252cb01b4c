/*
 * Collects the index of each window known to be minimised, so the result keeps the order of the
 * candidates.
 */
#include "TavraKit/MinimizedTiles.hpp"

namespace tavras::MinimizedTiles {

std::vector<int> tiles(std::vector<Candidate> const& candidates, bool appIsHidden)
{
    std::vector<int> positions;
    if (appIsHidden)
        return positions;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].isMinimized.value_or(false))
            positions.push_back(static_cast<int>(i));
    }
    return positions;
}

}
