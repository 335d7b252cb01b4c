/*
 * Eases a set of keyed rectangles towards targets that may change between steps. start stores the
 * first frames and the time, each step moves them by a share of the remaining way, and landing
 * clears both, after which step hands back its targets.
 */
#include "TavraKit/DockGlide.hpp"

#include <cmath>

namespace tavras {

void DockGlide::start(Frames from, double now)
{
    if (isGliding())
        return;
    frames = std::move(from);
    lastStep = now;
}

void DockGlide::stop()
{
    frames.clear();
    lastStep.reset();
}

DockGlide::Frames DockGlide::step(Frames const& toward, double now)
{
    if (!isGliding())
        return toward;
    double const dt = now - *lastStep;
    // The share depends on elapsed time, not on the number of steps: 0.04 seconds cover about 63
    // percent of the way. A clock that stands still or runs back moves nothing.
    double const share = dt <= 0 ? 0 : 1 - std::exp(-dt / timeConstant);
    lastStep = now;

    auto const eased = [share](double from, double to) { return from + (to - from) * share; };
    // A number that is not finite can never come closer: it counts as landed,
    // so such a glide ends on its targets instead of running for ever.
    auto const near = [](double value, double target) {
        double const off = value - target;
        return std::abs(off) <= landing || !std::isfinite(off);
    };
    Frames next;
    bool landed = true;
    for (auto const& [key, target] : toward) {
        auto const found = frames.find(key);
        // A key without an earlier frame appears at its target, and keys missing from the targets
        // drop out.
        DockRect const current = found != frames.end() ? found->second : target;
        DockRect const moved { eased(current.minX, target.minX), eased(current.minY, target.minY),
            eased(current.width, target.width), eased(current.height, target.height) };
        landed = landed && near(moved.minX, target.minX) && near(moved.minY, target.minY) && near(moved.width, target.width)
            && near(moved.height, target.height);
        next.emplace(key, moved);
    }
    if (landed) {
        stop();
        return toward;
    }
    frames = std::move(next);
    return frames;
}

}
