/*
 * Reports a move by one of two routes, resting for `dwell` or pushing outward by `distance`;
 * either success clears the progress and stamps `movedAt`.
 */
#include "TavraKit/DockDisplayPush.hpp"

#include <cmath>

namespace tavras {

void DockDisplayPush::reset()
{
    pushed = 0;
    lastPush.reset();
    restSince.reset();
    wandered = 0;
}

void DockDisplayPush::arrive(double now)
{
    pushed = 0;
    lastPush.reset();
    wandered = 0;
    // Unlike reset(), this starts the rest clock; without it rested() stays false.
    restSince = now;
}

std::optional<double> DockDisplayPush::restLeft(double now) const
{
    if (!restSince)
        return std::nullopt;
    // Negative once the dwell has passed.
    return *restSince + dwell - now;
}

bool DockDisplayPush::rested(std::optional<double> fromSeam, double now)
{
    if (!restSince || *restSince + dwell > now || settling(now) || nearSeam(fromSeam))
        return false;
    reset();
    movedAt = now;
    return true;
}

bool DockDisplayPush::push(double outward, double along, std::optional<double> fromSeam, double now)
{
    if (settling(now))
        return false;
    if (nearSeam(fromSeam)) {
        arrive(now);
        return false;
    }
    // Adds absolute movement, so moving back and forth also uses up the slop and restarts the
    // rest.
    wandered += std::abs(along);
    if (!restSince || wandered > restSlop) {
        restSince = now;
        wandered = 0;
    }
    // Mostly sideways movement adds nothing, but keeps what was pushed so far.
    if (!(outward > 0) || outward < std::abs(along))
        return false;
    if (lastPush && now - *lastPush > pause)
        pushed = 0;
    pushed += outward;
    lastPush = now;
    if (pushed < distance)
        return false;
    reset();
    movedAt = now;
    return true;
}

}
