#pragma once

#include "Platform/Geometry.hpp"

#include <optional>
#include <string>

namespace tavras {

// One window of the window server's list. Its bounds are in the server's
// space: origin at the top-left of the main display, y down.
struct ServerWindow {
    using Bounds = platform::Rect;

    int layer = 0;
    double alpha = 1;
    Bounds bounds;
    bool isOnScreen = false;
    std::optional<std::string> title;

    bool operator==(ServerWindow const&) const = default;
};

}
