/*
 * Turns the system's menu bar preferences into one auto-hide choice, then answers from it and the
 * accessibility flags whether the bar hides and whether a tint can show behind it. The functions
 * keep no state; whether the bar hides itself is passed in by the caller.
 */
#include "TavraKit/MenuBarSettings.hpp"

namespace tavras {

using AutoHide = MenuBarSettings::AutoHide;

std::string_view title(AutoHide autoHide)
{
    switch (autoHide) {
    case AutoHide::always:
        return "Always";
    case AutoHide::onDesktopOnly:
        return "On desktop only";
    case AutoHide::inFullScreenOnly:
        return "In full screen only";
    case AutoHide::never:
        return "Never";
    }
    return {};
}

bool hidesOnDesktop(AutoHide autoHide)
{
    return autoHide == AutoHide::always || autoHide == AutoHide::onDesktopOnly;
}

bool hidesInFullScreen(AutoHide autoHide)
{
    return autoHide == AutoHide::always || autoHide == AutoHide::inFullScreenOnly;
}

AutoHide MenuBarSettings::autoHideFrom(std::optional<long long> controlCenterOption, bool hidesOnDesktop, std::optional<bool> visibleInFullScreen)
{
    // The number is used as the enumerator's position, so 2 means inFullScreenOnly; reordering
    // AutoHide would change what a stored option means.
    if (controlCenterOption && *controlCenterOption >= 0 && *controlCenterOption <= 3)
        return static_cast<AutoHide>(*controlCenterOption);
    // With no preference and a bar that stays on the desktop, the result is inFullScreenOnly.
    bool const visible = visibleInFullScreen.value_or(false);
    if (hidesOnDesktop)
        return visible ? AutoHide::onDesktopOnly : AutoHide::always;
    return visible ? AutoHide::never : AutoHide::inFullScreenOnly;
}

std::string_view MenuBarSettings::backgroundTitle() const
{
    if (isSolid())
        return "Solid";
    return showsBackground ? "Shown" : "Transparent";
}

bool MenuBarSettings::barHidesOnDesktop(double mainReserved, bool mainInFullScreen) const
{
    if (mainInFullScreen)
        return hidesOnDesktop(autoHide);
    if (desktopHidingKey)
        return *desktopHidingKey;
    // The last resort when no key is set: a reserved height of 0 counts as hidden, 24 as shown.
    return mainReserved <= 4;
}

bool MenuBarSettings::showsBehindBar(bool barHidesItself) const
{
    return !barHidesItself && !showsBackground && !reducesTransparency && !increasesContrast;
}

// Tests the same four conditions as showsBehindBar, so it returns nothing exactly when that
// returns true; change both together. The first match wins: with both accessibility settings on,
// only Increase Contrast is named.
std::optional<std::string> MenuBarSettings::behindBarBlocker(bool barHidesItself) const
{
    auto const blockedBy = [](std::string_view setting) {
        return "Tint and effect can\u2019t show with " + std::string(setting) + " on. The trim still works.";
    };
    if (increasesContrast)
        return blockedBy("Increase Contrast");
    if (reducesTransparency)
        return blockedBy("Reduce Transparency");
    if (showsBackground)
        return blockedBy("Show menu bar background");
    if (barHidesItself)
        return "Tint and effect can\u2019t show while the menu bar hides itself. The trim still works.";
    return std::nullopt;
}

}
