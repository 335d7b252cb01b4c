/*
 * Builds a script line that sets the wanted state outright instead of toggling, so running it
 * twice ends the same.
 */
#include "TavraKit/SystemEventsScript.hpp"

namespace tavras::SystemEventsScript {

std::string darkMode(bool on)
{
    return "tell " + std::string(application) + " to tell appearance preferences to set dark mode to " + (on ? "true" : "false");
}

}
