#include "TavraKit/DockStandIn.hpp"

#include <cmath>

namespace tavras {

void DockStandIn::forget()
{
    missingSince.reset();
    repaired = false;
}

DockStandIn::Step DockStandIn::check(bool macDockHidden, Seen seen, bool awayOnPurpose, bool awayOverFullScreen, double now)
{
    if (seen.standsIn()) {
        forget();
        return macDockHidden ? Step::fine : Step::hideMacDock;
    }
    if (!macDockHidden || awayOnPurpose) {
        forget();
        return seen.hasPanel && awayOverFullScreen && !macDockHidden ? Step::hideMacDock : Step::fine;
    }
    // A time that is no time cannot start the count: the next real one does,
    // so the macOS Dock still comes back.
    if (!missingSince && std::isfinite(now))
        missingSince = now;
    if (!missingSince)
        return Step::fine;
    double const missing = now - *missingSince;
    if (missing >= giveBackAfter) {
        forget();
        return Step::giveBack;
    }
    if (missing >= repairAfter && !repaired) {
        repaired = true;
        return Step::repair;
    }
    return Step::fine;
}

}
