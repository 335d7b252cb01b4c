#pragma once

#include "TavraKit/Audio/AudioRoute.hpp"

#include <optional>
#include <vector>

namespace tavras {

// Whether the audio engine must restart after a change of audio route, with
// at most `maxRestarts` restarts in any `window` seconds, so that a flapping
// device cannot restart the engine without end.
class AudioRouteFollower {
public:
    static constexpr double window = 10;
    static constexpr std::size_t maxRestarts = 3;

    AudioRouteFollower() = default;

    std::optional<AudioRoute> const& route() const { return m_route; }

    // The route the engine has just come up on.
    void started(std::optional<AudioRoute> on) { m_route = on; }

    // No new route means the audio system has no usable one: always restart.
    // `now` is in seconds on any steady clock.
    bool shouldRestart(std::optional<AudioRoute> const& newRoute, bool engineRunning, double now);

    void reset() { m_restarts.clear(); }

private:
    std::optional<AudioRoute> m_route;
    // Times of the restarts granted lately, oldest first.
    std::vector<double> m_restarts;
};

}
