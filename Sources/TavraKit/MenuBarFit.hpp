#pragma once

#include "TavraKit/DockRect.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavras {

namespace MenuBarFit {

struct Display {
    DockRect frame;
    // The part of the display's menu bar the notch hides.
    std::optional<DockRect> notchGap;

    bool operator==(Display const&) const = default;
};

// Whether the system has dropped the status item or left it behind the notch.
bool isHidden(std::optional<DockRect> itemFrame, bool isOccluded, std::vector<Display> const& displays);

}

namespace MenuBarFullText {

// The notice when the status icon cannot be seen, naming the hot key.
std::string detail(std::string_view hotKey);

}

}
