#pragma once

#include "TavraKit/DockEnumerations.hpp"

namespace tavras {

// The macOS Dock's look in the Tavras Dock's terms.
struct MacDockLook {
    dock::Glass glass = dock::Glass::standard;
    double outlineWidth = 0;
    double roundness = 0.68;

    static constexpr MacDockLook current() { return { dock::Glass::standard, 0, 0.68 }; }

    bool operator==(MacDockLook const&) const = default;
};

}
