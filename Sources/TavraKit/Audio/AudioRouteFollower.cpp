/*
 * Grants or refuses an engine restart: a missing route passes without being counted, an unchanged
 * one on a running engine is refused, and the rest spend a time-limited allowance.
 */
#include "TavraKit/Audio/AudioRouteFollower.hpp"

#include <algorithm>

namespace tavras {

bool AudioRouteFollower::shouldRestart(std::optional<AudioRoute> const& newRoute, bool engineRunning, double now)
{
    if (!newRoute)
        return true;
    if (engineRunning && m_route && *newRoute == *m_route)
        return false;
    // A restart exactly `window` seconds old no longer counts.
    std::erase_if(m_restarts, [now](double t) { return !(now - t < window); });
    if (m_restarts.size() >= maxRestarts)
        return false;
    m_restarts.push_back(now);
    return true;
}

}
