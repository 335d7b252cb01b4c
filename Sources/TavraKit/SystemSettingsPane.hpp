#pragma once

#include "Platform/EnumTable.hpp"
#include "Platform/URL.hpp"

#include <string>
#include <string_view>

namespace tavras {

// A pane of System Settings the app opens, stored by its case name.
enum class SystemSettingsPane {
    accessibility,
    screenRecording,
    automation,
    appManagement,
    desktopFolder,
    filesAndFolders,
    pasteboard,
    notifications,
    menuBar,
    focus,
    battery,
    storage,
    bluetooth,
    desktopAndDock,
    wallpaper,
    appearance,
    sound,
    desktopPicture,
};

constexpr platform::EnumTable<SystemSettingsPane, 18> storedTexts(SystemSettingsPane)
{
    using P = SystemSettingsPane;
    return { "SystemSettingsPane",
        { {
            { P::accessibility, "accessibility" },
            { P::screenRecording, "screenRecording" },
            { P::automation, "automation" },
            { P::appManagement, "appManagement" },
            { P::desktopFolder, "desktopFolder" },
            { P::filesAndFolders, "filesAndFolders" },
            { P::pasteboard, "pasteboard" },
            { P::notifications, "notifications" },
            { P::menuBar, "menuBar" },
            { P::focus, "focus" },
            { P::battery, "battery" },
            { P::storage, "storage" },
            { P::bluetooth, "bluetooth" },
            { P::desktopAndDock, "desktopAndDock" },
            { P::wallpaper, "wallpaper" },
            { P::appearance, "appearance" },
            { P::sound, "sound" },
            { P::desktopPicture, "desktopPicture" },
        } } };
}

// The pane's title as the system shows it.
std::string_view title(SystemSettingsPane pane);
std::string_view urlText(SystemSettingsPane pane);
platform::URL url(SystemSettingsPane pane);
// The instruction beside the button that opens the pane; `target` (the app
// to be controlled) is read by the Automation pane only.
std::string switchOnLine(SystemSettingsPane pane, std::string_view target);

}
