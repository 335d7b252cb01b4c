#pragma once

#include <optional>
#include <vector>

namespace tavras {

// Which windows of one app get a minimised-window tile in the Tavras Dock.
namespace MinimizedTiles {

struct Candidate {
    // Absent when the window's state could not be read.
    std::optional<bool> isMinimized;

    bool operator==(Candidate const&) const = default;
};

// Positions in `candidates`, increasing. A window whose state is unknown
// counts as not minimised; a hidden app shows none.
std::vector<int> tiles(std::vector<Candidate> const& candidates, bool appIsHidden);

}

}
