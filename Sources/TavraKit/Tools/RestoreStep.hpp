#pragma once

#include "TavraKit/ScreenRect.hpp"

#include <optional>
#include <string>

namespace tavras {

// A window's state now, as a restore sees it.
struct WindowState {
    bool isFullScreen = false;
    // Named as DisplayRoom::id.
    std::optional<std::string> display;

    bool operator==(WindowState const&) const = default;
};

// One thing a restore does to a window.
struct RestoreStep {
    enum class Kind { setFrame, leaveFullScreen, enterFullScreen };

    Kind kind = Kind::setFrame;
    ScreenRect frame;

    static RestoreStep setFrame(ScreenRect frame) { return { Kind::setFrame, frame }; }
    static RestoreStep leaveFullScreen() { return { Kind::leaveFullScreen, {} }; }
    static RestoreStep enterFullScreen() { return { Kind::enterFullScreen, {} }; }

    bool changesFullScreen() const { return kind != Kind::setFrame; }

    bool operator==(RestoreStep const&) const = default;
};

}
