#pragma once

#include "Platform/EnumTable.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// The app's reading of the Mac's own menu bar and accessibility choices.
// Never stored.
struct MenuBarSettings {
    // The system's choice to hide and show the menu bar by itself.
    enum class AutoHide { always, onDesktopOnly, inFullScreenOnly, never };

    AutoHide autoHide = AutoHide::never;
    // The system draws its own menu bar background.
    bool showsBackground = false;
    bool reducesTransparency = false;
    bool increasesContrast = false;
    bool separateSpaces = false;
    // The system's own preference that hides the bar on the desktop, when set.
    std::optional<bool> desktopHidingKey;

    // From the Control Center option when it names a case, else from the
    // two older preferences; no full-screen preference counts as hidden there.
    static AutoHide autoHideFrom(std::optional<long long> controlCenterOption, bool hidesOnDesktop, std::optional<bool> visibleInFullScreen);

    bool isSolid() const { return reducesTransparency || increasesContrast; }
    std::string_view backgroundTitle() const;
    // `mainReserved`: the height the main display keeps at its top for the bar.
    bool barHidesOnDesktop(double mainReserved, bool mainInFullScreen) const;
    bool showsBehindBar(bool barHidesItself) const;
    // What keeps the tint from showing, for the settings screen.
    std::optional<std::string> behindBarBlocker(bool barHidesItself) const;

    bool operator==(MenuBarSettings const&) const = default;
};

constexpr platform::EnumTable<MenuBarSettings::AutoHide, 4> storedTexts(MenuBarSettings::AutoHide)
{
    using enum MenuBarSettings::AutoHide;
    return { "AutoHide",
        { { { always, "always" }, { onDesktopOnly, "onDesktopOnly" }, { inFullScreenOnly, "inFullScreenOnly" }, { never, "never" } } } };
}

std::string_view title(MenuBarSettings::AutoHide autoHide);
bool hidesOnDesktop(MenuBarSettings::AutoHide autoHide);
bool hidesInFullScreen(MenuBarSettings::AutoHide autoHide);

}
