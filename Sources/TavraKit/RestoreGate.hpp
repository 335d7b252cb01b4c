#pragma once

#include "TavraKit/AppRole.hpp"

#include <functional>

namespace tavras {

// Whether this process may put the Mac's settings back: only the app
// itself, and only while no other copy of it runs.
struct RestoreGate {
    AppRole role = AppRole::unbundled;
    // May be called from any thread; called only for the app.
    std::function<bool()> anotherTavrasRuns;

    bool allowsRestore() const;
};

}
