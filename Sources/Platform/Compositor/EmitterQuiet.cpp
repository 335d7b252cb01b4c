/*
 * Replays the changes up to the asked time, keeping when emission last stopped and the longest
 * life met, and compares the time since with that life.
 */
#include "Platform/Compositor/EmitterQuiet.hpp"

#include "Platform/Layers/EmitterLayer.hpp"

#include <algorithm>

namespace tavras::platform {

namespace {

// The longest a particle of the cell, and of what its particles emit, can live.
double longestLife(EmitterCell const& cell)
{
    double children = 0;
    for (auto const& child : cell.emitterCells)
        children = std::max(children, longestLife(child));
    return static_cast<double>(cell.lifetime) + std::max(0.0f, cell.lifetimeRange) + children;
}

bool emits(EmitterLayer::Change const& change)
{
    if (!(change.birthRate > 0))
        return false;
    return std::any_of(change.cells.begin(), change.cells.end(), [](EmitterCell const& cell) { return cell.birthRate > 0; });
}

}

bool isQuiet(EmitterLayer const& layer, double time)
{
    return !(layer.duration() > 0) && isQuiet(layer, layer.changes(), time);
}

bool isQuiet(EmitterLayer const& layer, std::vector<EmitterLayer::Change> const& changes, double time)
{
    if (layer.duration() > 0)
        return false;
    bool emitted = false;
    double stoppedAt = 0;
    double longest = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        auto const& change = changes[i];
        // The changes must lie in order of time, as the first later one ends the search.
        if (change.layerTime > time)
            break;
        for (auto const& cell : change.cells)
            longest = std::max(longest, longestLife(cell));
        if (emits(change)) {
            emitted = true;
            // Emission ends at the next change, or lasts up to `time`, where the difference below
            // is 0 and the answer is not quiet. Emission from 2 to 5 with a longest life of 4 is
            // quiet only after 9.
            stoppedAt = i + 1 < changes.size() ? std::min(changes[i + 1].layerTime, time) : time;
        }
    }
    if (!emitted)
        return true;
    return time - stoppedAt > longest;
}

}
