#pragma once

namespace tavras {

// When the app may let the system ask for the Automation permission that
// the music controls need: only right after the person switches them on.
struct AutomationAsk {
    bool controlsWanted = false;
    bool mayAsk = false;

    void want(bool wanted, bool byPerson);

    bool operator==(AutomationAsk const&) const = default;
};

}
