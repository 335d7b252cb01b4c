/*
 * Holds the texts for the setting that styles icons across the Mac; detail() picks the explanation
 * for its current state.
 */
#pragma once

#include <string_view>

namespace tavras::IconsAcrossMacWording {

inline constexpr std::string_view title = "Styled icons everywhere on this Mac";
inline constexpr std::string_view protectedNote = "Apple's apps and apps installed for all users keep their own icon outside the Tavras Dock.";

// Both branches return string literals, which last for the whole program, so callers may keep the
// view.
constexpr std::string_view detail(bool on)
{
    if (on)
        return "Finder, Launchpad and the app switcher show the styled icons too. Tavras changes the icon of each app and folder for this while it runs, and puts every original back when you quit Tavras or turn this off.";
    return "Off: the styled icons show in the Tavras Dock and in Tavras' Apps, and no app or folder on this Mac is changed. Turn this on to see them in Finder, Launchpad and the app switcher too, and to style folders.";
}

}
