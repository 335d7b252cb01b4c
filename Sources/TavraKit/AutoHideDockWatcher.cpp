/*
 * Works out from pointer position and time alone whether an auto-hiding Dock is showing. Resting
 * at the screen edge for the reveal delay shows it, and moving past its height plus a margin hides
 * it. Each update returns whether that state changed, not the state. Nothing runs between calls,
 * so for a pointer at rest on the edge another update is needed at the time revealsAt gives.
 */
#include "TavraKit/AutoHideDockWatcher.hpp"

namespace tavras {

namespace {

double notBelowZero(double seconds)
{
    // NaN fails the comparison too and becomes 0.
    return seconds > 0 ? seconds : 0;
}

}

AutoHideDockWatcher::AutoHideDockWatcher(double revealDelay, double hideSeconds, DockOrientation edge)
    : revealDelay(notBelowZero(revealDelay))
    , hideSeconds(notBelowZero(hideSeconds))
    , edge(edge)
{
}

double AutoHideDockWatcher::distance(double x, double y, DockOrientation from, DockRect of)
{
    switch (from) {
    case DockOrientation::bottom:
        return y - of.minY;
    case DockOrientation::left:
        return x - of.minX;
    case DockOrientation::right:
        return of.maxX() - x;
    }
    return 0;
}

bool AutoHideDockWatcher::update(double pointerHeight, double dockHeight, double now)
{
    if (pointerHeight <= edgeReach) {
        if (!touchedEdgeAt) {
            if (waitsForLeave)
                return false;
            // With a hide at 10.0 and hideSeconds of 0.5, a touch at 10.3 is refused. Staying on
            // the edge does not help after that: the pointer must leave it before a touch counts
            // again.
            if (hidAt && now < *hidAt + hideSeconds) {
                waitsForLeave = true;
                return false;
            }
            touchedEdgeAt = now;
        }
        if (now - *touchedEdgeAt >= revealDelay) {
            bool const changed = !isShowing;
            isShowing = true;
            return changed;
        }
        return false;
    }
    // Leaving the edge discards the time spent there, so the next touch waits the full delay.
    touchedEdgeAt.reset();
    waitsForLeave = false;
    if (!isShowing)
        return false;
    if (pointerHeight > dockHeight + leaveMargin) {
        isShowing = false;
        hidAt = now;
        return true;
    }
    return false;
}

bool AutoHideDockWatcher::update(double pointerX, double pointerY, DockRect screen, double dockHeight, double now)
{
    return update(distance(pointerX, pointerY, edge, screen), dockHeight, now);
}

std::optional<double> AutoHideDockWatcher::revealsAt() const
{
    if (isShowing || !touchedEdgeAt)
        return std::nullopt;
    return *touchedEdgeAt + revealDelay;
}

void AutoHideDockWatcher::reset()
{
    isShowing = false;
    touchedEdgeAt.reset();
    hidAt.reset();
    waitsForLeave = false;
}

}
