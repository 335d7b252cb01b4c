/*
 * Picks the moment for a Dock restart from what is on screen, and works out how long a preference
 * write has to wait.
 */
#include "TavraKit/MacDockRestart.hpp"

#include <algorithm>

namespace tavras {

namespace MacDockRestarts {

MacDockRestart after(bool macDockHiddenByTavras, bool tavrasDockShown, bool quitting, std::optional<int> minimisedWindows, bool unseen)
{
    // An unknown count is treated like minimised windows being present, and this outranks even
    // quitting.
    if (!minimisedWindows || *minimisedWindows > 0)
        return MacDockRestart::held;
    if (quitting)
        return MacDockRestart::withQuit;
    if (macDockHiddenByTavras)
        return !tavrasDockShown || unseen ? MacDockRestart::now : MacDockRestart::held;
    return tavrasDockShown ? MacDockRestart::onceHidden : MacDockRestart::now;
}

double waitBeforeWriting(std::optional<platform::Date> dockStarted, platform::Date now)
{
    if (!dockStarted)
        return dockMissingRetrySeconds;
    // A Dock started 1 second ago gives 2 seconds to wait; one started 5 seconds ago gives 0, not
    // -2.
    return std::max(0.0, dockSettleSeconds - now.secondsSince(*dockStarted));
}

}

}
