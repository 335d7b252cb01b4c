/*
 * Gives window levels and collection behaviours as plain constants, usable at compile time and
 * without any system header.
 */
#pragma once

#include <cstdint>

// The window server's level keys and collection-behaviour bits with the
// Mac's values, so that decisions about windows come out as exact numbers.
namespace tavras::platform {

enum class WindowLevelKey { desktop, desktopIcon, normal, floating, dock, mainMenu, statusBar, popUpMenu, overlay, screenSaver };

// The levels rise in the order the keys are declared, so a higher result means a window further in
// front; desktop icons come 20 above the desktop.
constexpr std::int64_t windowLevel(WindowLevelKey key)
{
    switch (key) {
    case WindowLevelKey::desktop:
        return -2'147'483'623;
    case WindowLevelKey::desktopIcon:
        return -2'147'483'603;
    case WindowLevelKey::normal:
        return 0;
    case WindowLevelKey::floating:
        return 3;
    case WindowLevelKey::dock:
        return 20;
    case WindowLevelKey::mainMenu:
        return 24;
    case WindowLevelKey::statusBar:
        return 25;
    case WindowLevelKey::popUpMenu:
        return 101;
    case WindowLevelKey::overlay:
        return 102;
    case WindowLevelKey::screenSaver:
        return 1000;
    }
    // Reached only by a value cast from outside the enum, which is then treated as normal.
    return 0;
}

namespace CollectionBehavior {
// Separate bits, to be joined with |: canJoinAllSpaces and stationary together make 17. The gaps
// between them belong to the values and must stay.
inline constexpr std::uint64_t canJoinAllSpaces = 1 << 0;
inline constexpr std::uint64_t moveToActiveSpace = 1 << 1;
inline constexpr std::uint64_t transient = 1 << 3;
inline constexpr std::uint64_t stationary = 1 << 4;
inline constexpr std::uint64_t ignoresCycle = 1 << 6;
inline constexpr std::uint64_t fullScreenAuxiliary = 1 << 8;
}

}
