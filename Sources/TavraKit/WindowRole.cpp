/*
 * Fixes the level and Spaces behaviour of each window role in one constant table. The public
 * functions are lookups into it through row, which uses the role's enum value as index. The
 * table's order must therefore follow the enum exactly. Steps within a base set the stacking of
 * related windows: dockEnds has dock + 0, dock has + 1 and dockPopup has + 2.
 */
#include "TavraKit/WindowRole.hpp"

#include <array>
#include <cstddef>

namespace tavras {

namespace {

// The flag defaults to false, so rows name it only when it is true.
struct Row {
    WindowLevel level;
    WindowSpaces behavior;
    bool livesOnDesktopSpace = false;
};

using Base = WindowLevel::Base;
using S = WindowSpaces;

// Has no canJoinAllSpaces, unlike the sets below, because these windows belong to the desktop's
// own Space.
constexpr S desktopStay { S::stationary, S::ignoresCycle };
constexpr S everywhereStill { S::canJoinAllSpaces, S::stationary, S::ignoresCycle };
constexpr S everywhereStillOverFullScreen { S::canJoinAllSpaces, S::stationary, S::ignoresCycle, S::fullScreenAuxiliary };
constexpr S everywhereTransient { S::canJoinAllSpaces, S::transient, S::ignoresCycle, S::fullScreenAuxiliary };

// In the order of the cases.
constexpr std::array<Row, 25> table { {
    { { Base::desktop, 2 }, desktopStay, true },
    { { Base::desktop, 2 }, desktopStay, true },
    { { Base::desktopIcon, 1 }, desktopStay, true },
    { { Base::desktopIcon, 1 }, everywhereStillOverFullScreen },
    { { Base::desktopIcon, 2 }, everywhereStill },
    { { Base::mainMenu, -2 }, everywhereTransient },
    { { Base::mainMenu, -1 }, everywhereTransient },
    { { Base::statusBar, 1 }, everywhereTransient },
    { { Base::statusBar, 2 }, everywhereStill },
    { { Base::statusBar, 3 }, everywhereStillOverFullScreen },
    { { Base::statusBar, 0 }, everywhereStillOverFullScreen },
    { { Base::dock, 1 }, everywhereTransient },
    { { Base::dock, 0 }, everywhereTransient },
    { { Base::dock, 2 }, everywhereTransient },
    { { Base::dock, 2 }, everywhereStillOverFullScreen },
    { { Base::overlay, 0 }, everywhereStill },
    { { Base::normal, 0 }, everywhereTransient },
    { { Base::popUpMenu, 0 }, everywhereTransient },
    { { Base::mainMenu, 2 }, everywhereTransient },
    { { Base::floating, 0 }, { S::canJoinAllSpaces, S::fullScreenAuxiliary } },
    { { Base::statusBar, 0 }, { S::canJoinAllSpaces, S::ignoresCycle, S::fullScreenAuxiliary } },
    { { Base::normal, 0 }, { S::canJoinAllSpaces, S::ignoresCycle, S::fullScreenAuxiliary } },
    { { Base::floating, 0 }, { S::moveToActiveSpace, S::fullScreenAuxiliary } },
    { { Base::screenSaver, 0 }, everywhereStillOverFullScreen },
    { { Base::screenSaver, 1 }, everywhereStillOverFullScreen },
} };

// There is no bounds check: a role added without its row at the same position would shift the
// later ones or read past the end.
constexpr Row const& row(WindowRole role)
{
    return table[static_cast<std::size_t>(role)];
}

}

WindowLevel level(WindowRole role)
{
    return row(role).level;
}

WindowSpaces behavior(WindowRole role)
{
    return row(role).behavior;
}

WindowSpaces behavior(WindowRole role, bool overFullScreen)
{
    auto const spaces = behavior(role);
    // Roles whose row lacks the flag, such as companion, get the same set either way.
    return overFullScreen ? spaces : spaces.subtracting(S::fullScreenAuxiliary);
}

bool livesOnDesktopSpace(WindowRole role)
{
    return row(role).livesOnDesktopSpace;
}

}
