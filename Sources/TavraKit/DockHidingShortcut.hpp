#pragma once

#include "Platform/PropertyList.hpp"
#include "TavraKit/DockCommand.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavras {

namespace platform {
namespace KeyboardEvents {
struct Poster;
}
}

// The system's keyboard shortcut that switches the running Dock's
// auto-hiding without a restart, and pressing it on the person's behalf.
struct DockHidingShortcut {
    std::uint16_t keyCode = 0;
    std::uint64_t modifiers = 0;

    // D with Command and Option.
    static DockHidingShortcut const standard;

    // Nothing when the person switched the shortcut off; malformed entries
    // give `standard`.
    static std::optional<DockHidingShortcut> from(platform::PropertyList::Dictionary const* symbolicHotKeys);
    static std::optional<DockHidingShortcut> read();
    // False, posting nothing, when the process may not post key events.
    static bool post(DockHidingShortcut const& shortcut);
    static bool post(DockHidingShortcut const& shortcut, platform::KeyboardEvents::Poster const& poster);
    // True when the Dock shows within `within` seconds of the press.
    static bool showDock(std::optional<DockHidingShortcut> const& shortcut, std::function<void(DockCommand const&)> const& execute, std::function<bool(DockHidingShortcut const&)> const& press, std::function<std::optional<bool>()> const& autohideNow, std::function<void(double)> const& wait, double within);
    static bool showDockLive();

    bool operator==(DockHidingShortcut const&) const = default;
};

}
