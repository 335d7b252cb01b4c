/*
 * Gives each System Settings pane its title, its address and the sentence that tells the person
 * what to switch on there. title, urlText and url all read one table through textsOf, and
 * switchOnLine uses title for panes without wording of their own. The table is indexed by the
 * enum's numeric value, which ties the two orders together.
 */
#include "TavraKit/SystemSettingsPane.hpp"

#include <array>

namespace tavras {

namespace {

// Both views point at string literals, so they can be handed out freely and do not dangle.
struct PaneTexts {
    std::string_view title;
    std::string_view url;
};

// Rows must stand in the order of SystemSettingsPane: automation has the value 2 and so reads the
// third row. A pane inserted in the enum alone would shift every later pane to the wrong row. The
// title "Wallpaper" appears twice, for wallpaper and desktopPicture, so a title does not identify
// a pane.
constexpr std::array<PaneTexts, 18> paneTexts { {
    { "Accessibility", "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility" },
    { "Screen & System Audio Recording", "x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture" },
    { "Automation", "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation" },
    { "App Management", "x-apple.systempreferences:com.apple.preference.security?Privacy_AppBundles" },
    { "Desktop Folder", "x-apple.systempreferences:com.apple.preference.security?Privacy_DesktopFolder" },
    { "Files and Folders", "x-apple.systempreferences:com.apple.preference.security?Privacy_FilesAndFolders" },
    { "Paste from Other Apps", "x-apple.systempreferences:com.apple.preference.security?Privacy_Pasteboard" },
    { "Notifications", "x-apple.systempreferences:com.apple.Notifications-Settings.extension" },
    { "Menu Bar", "x-apple.systempreferences:com.apple.ControlCenter-Settings.extension" },
    // The Focus entry under Privacy & Security, not the Focus pane.
    { "Focus", "x-apple.systempreferences:com.apple.preference.security?Privacy_Focus" },
    { "Battery", "x-apple.systempreferences:com.apple.Battery-Settings.extension" },
    { "Storage", "x-apple.systempreferences:com.apple.settings.Storage" },
    { "Bluetooth", "x-apple.systempreferences:com.apple.BluetoothSettings" },
    { "Desktop & Dock", "x-apple.systempreferences:com.apple.Desktop-Settings.extension" },
    // The screen-saver section of the Wallpaper pane.
    { "Wallpaper", "x-apple.systempreferences:com.apple.Wallpaper-Settings.extension*ScreenSaver" },
    { "Appearance", "x-apple.systempreferences:com.apple.Appearance-Settings.extension" },
    { "Sound", "x-apple.systempreferences:com.apple.Sound-Settings.extension" },
    { "Wallpaper", "x-apple.systempreferences:com.apple.Wallpaper-Settings.extension" },
} };

// Expects a declared enumerator, as the index is not range-checked.
PaneTexts const& textsOf(SystemSettingsPane pane)
{
    return paneTexts[static_cast<std::size_t>(pane)];
}

}

std::string_view title(SystemSettingsPane pane)
{
    return textsOf(pane).title;
}

std::string_view urlText(SystemSettingsPane pane)
{
    return textsOf(pane).url;
}

platform::URL url(SystemSettingsPane pane)
{
    // Every text of the table parses (the tests hold each one to it).
    return *platform::URL::parse(urlText(pane));
}

// Three panes have wording of their own because their controls do not fit the general sentence;
// the others name the pane by its title, so sound gives "Switch on Tavras in Sound."
std::string switchOnLine(SystemSettingsPane pane, std::string_view target)
{
    switch (pane) {
    case SystemSettingsPane::automation:
        // Here the switch belongs to the controlled app listed under Tavras, so the target is
        // named first.
        return "Switch on " + std::string(target) + " under Tavras in Automation.";
    case SystemSettingsPane::filesAndFolders:
        return "Switch on Desktop, Documents and Downloads for Tavras in Files and Folders.";
    case SystemSettingsPane::pasteboard:
        return "Set Tavras to Allow in Paste from Other Apps.";
    default:
        return "Switch on Tavras in " + std::string(title(pane)) + ".";
    }
}

}
