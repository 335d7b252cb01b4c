#pragma once

#include "Platform/EnumTable.hpp"

namespace tavras {

// Why the Mac's app icons go back to their own; the texts are shown as they stand.
enum class AppIconRestoreReason { originalChosen, customDrawsOriginal, scenePaused, dockOnly, quitting, developer };

constexpr platform::EnumTable<AppIconRestoreReason, 6> storedTexts(AppIconRestoreReason)
{
    using enum AppIconRestoreReason;
    return { "AppIconRestoreReason",
        { {
            { originalChosen, "Default is chosen" },
            { customDrawsOriginal, "Custom draws like Default" },
            { scenePaused, "the scene is paused" },
            { dockOnly, "styled icons are kept to the Tavras Dock" },
            { quitting, "Tavras is quitting" },
            { developer, "the Developer menu" },
        } } };
}

}
