/*
 * Decides what the Dock's start waits for or how it hides the macOS Dock, and when to ask for the
 * missing permission. The functions keep no state: the result of plan feeds the others, and the
 * caller has to remember whether it asked during this run.
 */
#include "TavraKit/TavrasDockStart.hpp"

namespace tavras::TavrasDockStart {

Plan plan(Situation const& situation)
{
    if (!situation.accessibility)
        return Plan::waitForAccessibility;
    // Refused and not known yet both wait here, since only a definite true passes.
    if (situation.systemEvents != true)
        return Plan::waitForSystemEvents;
    if (situation.dockWaitsLong)
        return situation.autoHides ? Plan::alreadyHidden : Plan::hideLive;
    return Plan::hideByHold;
}

std::optional<Gate> permissionGate(Plan plan, bool refused)
{
    switch (plan) {
    case Plan::waitForAccessibility:
        return Gate { "The Tavras Dock needs Accessibility",
            "macOS has to allow it once: the Tavras Dock shows your apps' windows and puts minimised ones back. Until then your Mac keeps its own Dock, and nothing here can be changed.",
            refused ? "Open Accessibility Settings\u2026" : "Allow\u2026" };
    case Plan::waitForSystemEvents:
        return Gate { "The Tavras Dock needs to control System Events",
            "macOS has to allow it once: this is how Tavras hides the macOS Dock and brings it back without restarting it. Until then your Mac keeps its own Dock, and nothing here can be changed.",
            refused ? "Open Automation Settings\u2026" : "Allow\u2026" };
    // waitForMinimisedWindows ends here too, as it waits for no permission.
    default:
        return std::nullopt;
    }
}

bool asksForSystemEvents(std::optional<Plan> waitingFor, bool mayAsk, bool configChanged, bool askedThisRun)
{
    return waitingFor == Plan::waitForSystemEvents && mayAsk && configChanged && !askedThisRun;
}

// Needs the state notAsked, so a permission already answered is not asked for again.
bool asksForSystemEventsAfterLaunch(std::optional<Plan> waitingFor, PermissionState answer, bool launchFinished, bool leftoverRestored, bool askedThisRun)
{
    return waitingFor == Plan::waitForSystemEvents && answer == PermissionState::notAsked && launchFinished && leftoverRestored && !askedThisRun;
}

}
