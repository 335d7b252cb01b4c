#pragma once

#include "Platform/EnumTable.hpp"
#include "TavraKit/WindowLevel.hpp"
#include "TavraKit/WindowSpaces.hpp"

namespace tavras {

// The part each of the product's windows plays, which fixes its level and
// how it behaves across Spaces.
enum class WindowRole {
    backdrop,
    desktopProbe,
    desktopItem,
    widgetArrangeBack,
    companion,
    menuBarTint,
    menuBarArt,
    notchArt,
    notchIsland,
    dropZone,
    statusHUD,
    dock,
    dockEnds,
    dockPopup,
    dockDrag,
    pointerEffect,
    focusDim,
    popup,
    appsLauncher,
    shelf,
    arrangeBar,
    gallery,
    editorPanel,
    lidCurtain,
    lidFold,
};

constexpr platform::EnumTable<WindowRole, 25> storedTexts(WindowRole)
{
    using enum WindowRole;
    return { "WindowRole", { {
                               { backdrop, "backdrop" },
                               { desktopProbe, "desktopProbe" },
                               { desktopItem, "desktopItem" },
                               { widgetArrangeBack, "widgetArrangeBack" },
                               { companion, "companion" },
                               { menuBarTint, "menuBarTint" },
                               { menuBarArt, "menuBarArt" },
                               { notchArt, "notchArt" },
                               { notchIsland, "notchIsland" },
                               { dropZone, "dropZone" },
                               { statusHUD, "statusHUD" },
                               { dock, "dock" },
                               { dockEnds, "dockEnds" },
                               { dockPopup, "dockPopup" },
                               { dockDrag, "dockDrag" },
                               { pointerEffect, "pointerEffect" },
                               { focusDim, "focusDim" },
                               { popup, "popup" },
                               { appsLauncher, "appsLauncher" },
                               { shelf, "shelf" },
                               { arrangeBar, "arrangeBar" },
                               { gallery, "gallery" },
                               { editorPanel, "editorPanel" },
                               { lidCurtain, "lidCurtain" },
                               { lidFold, "lidFold" },
                           } } };
}

WindowLevel level(WindowRole role);
// The behaviour over full-screen apps.
WindowSpaces behavior(WindowRole role);
// Without `fullScreenAuxiliary` when the window is not to show over full-screen apps.
WindowSpaces behavior(WindowRole role, bool overFullScreen);
// Only the backdrop, the desktop probe and desktop items live on the desktop's own Space.
bool livesOnDesktopSpace(WindowRole role);

}
