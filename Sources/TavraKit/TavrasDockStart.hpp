#pragma once

#include "TavraKit/PermissionState.hpp"

#include <optional>
#include <string_view>

namespace tavras {

// What the start of the Tavras Dock waits for, or how it hides the macOS
// Dock, and the permission gate shown while it waits.
namespace TavrasDockStart {

struct Situation {
    bool accessibility = false;
    // Granted, refused, or not known yet.
    std::optional<bool> systemEvents;
    // The macOS Dock already waits long before it shows itself.
    bool dockWaitsLong = false;
    bool autoHides = false;

    bool operator==(Situation const&) const = default;
};

enum class Plan { waitForAccessibility, waitForSystemEvents, waitForMinimisedWindows, alreadyHidden, hideLive, hideByHold };

struct Gate {
    std::string_view title;
    std::string_view text;
    std::string_view button;

    bool operator==(Gate const&) const = default;
};

Plan plan(Situation const& situation);
// Nothing for a plan that waits for no permission. Once the person has
// refused, the button opens the permission's pane instead of asking.
std::optional<Gate> permissionGate(Plan plan, bool refused);
bool asksForSystemEvents(std::optional<Plan> waitingFor, bool mayAsk, bool configChanged, bool askedThisRun);
bool asksForSystemEventsAfterLaunch(std::optional<Plan> waitingFor, PermissionState answer, bool launchFinished, bool leftoverRestored, bool askedThisRun);

}

}
