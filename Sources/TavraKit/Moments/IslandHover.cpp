/*
 * Tracks the pointer through three phases, away, arming and open, and tells the caller when to
 * open or close. `update` moves the phase on, and `deadline` turns the same phase and timing into
 * the next time to call it. Both must use the same sums, or the caller wakes too early or too
 * late.
 */
#include "TavraKit/Moments/IslandHover.hpp"

#include <algorithm>

namespace tavras {

namespace {

// Timers fire a hair early; a time counts as come within a millisecond.
bool hasCome(double time, double now)
{
    return now + 0.001 >= time;
}

}

std::optional<IslandHover::Change> IslandHover::update(bool entering, bool staying, double now)
{
    switch (phase.kind) {
    case Phase::Kind::away:
        if (entering)
            phase = Phase::arming(now);
        return std::nullopt;
    case Phase::Kind::arming:
        // Leaving before the delay has run drops the arming time, so the next entry waits the full
        // delay again.
        if (!entering) {
            phase = Phase::away();
            return std::nullopt;
        }
        if (hasCome(phase.since + timing.openDelay, now)) {
            phase = Phase::open(now);
            return Change::open;
        }
        return std::nullopt;
    case Phase::Kind::open: {
        if (staying) {
            phase.leftAt = std::nullopt;
            return std::nullopt;
        }
        // The first update outside fixes the leaving time, and later ones keep it. Opened at 10.0
        // and left at 10.1, the island closes at max(10.3, 10.45) = 10.45.
        double const left = phase.leftAt.value_or(now);
        if (hasCome(std::max(left + timing.closeDelay, phase.since + timing.minimumOpen), now)) {
            phase = Phase::away();
            return Change::close;
        }
        phase.leftAt = left;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

std::optional<double> IslandHover::deadline(double now) const
{
    switch (phase.kind) {
    case Phase::Kind::arming:
        return phase.since + timing.openDelay;
    case Phase::Kind::open:
        if (phase.leftAt)
            return std::max(*phase.leftAt + timing.closeDelay, phase.since + timing.minimumOpen);
        return now + recheck;
    case Phase::Kind::away:
        return std::nullopt;
    }
    return std::nullopt;
}

}
