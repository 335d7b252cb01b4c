/*
 * Pins the words and links that lead a person to the right place in System Settings. The first
 * three tests cover the panes: title and URL, raw values, and the sentence that says what to
 * switch on, which is built from the pane's title. The other two pin the label and next step of
 * each permission state, and the AppleScript text that sets dark mode.
 */
#include "TavraKit/PermissionState.hpp"
#include "TavraKit/SystemEventsScript.hpp"
#include "TavraKit/SystemSettingsPane.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using P = SystemSettingsPane;

TEST(SystemSettingsPane, EveryPaneHasItsTitleAndAUrlThatParses)
{
    struct Case {
        P pane;
        char const* title;
        // The part after the question mark in a Privacy & Security link, or null for a pane whose
        // link takes another form; the query check is then skipped.
        char const* query;
    };
    // The rows stand in the order of the enumerators, because the loop pairs them by index. A new
    // pane needs its row at the same position.
    Case const cases[] = {
        { P::accessibility, "Accessibility", "Privacy_Accessibility" },
        { P::screenRecording, "Screen & System Audio Recording", "Privacy_ScreenCapture" },
        { P::automation, "Automation", "Privacy_Automation" },
        { P::appManagement, "App Management", "Privacy_AppBundles" },
        { P::desktopFolder, "Desktop Folder", "Privacy_DesktopFolder" },
        { P::filesAndFolders, "Files and Folders", "Privacy_FilesAndFolders" },
        { P::pasteboard, "Paste from Other Apps", "Privacy_Pasteboard" },
        { P::notifications, "Notifications", nullptr },
        { P::menuBar, "Menu Bar", nullptr },
        { P::focus, "Focus", "Privacy_Focus" },
        { P::battery, "Battery", nullptr },
        { P::storage, "Storage", nullptr },
        { P::bluetooth, "Bluetooth", nullptr },
        { P::desktopAndDock, "Desktop & Dock", nullptr },
        { P::wallpaper, "Wallpaper", nullptr },
        { P::appearance, "Appearance", nullptr },
        { P::sound, "Sound", nullptr },
        { P::desktopPicture, "Wallpaper", nullptr },
    };
    auto const all = platform::allCases<P>();
    // Must stop the test on a mismatch: the loop runs to all.size() and would read past the end of
    // `cases` if there were fewer rows.
    ASSERT_EQ(std::size(cases), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto const& c = cases[i];
        SCOPED_TRACE(platform::rawValue(c.pane));
        EXPECT_EQ(all[i], c.pane);
        EXPECT_EQ(title(c.pane), c.title);
        auto const parsed = platform::URL::parse(urlText(c.pane));
        // Has to be an ASSERT, since the next line reads through the optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->scheme(), "x-apple.systempreferences");
        // url() must give back the text unchanged, so parsing may not rewrite or escape anything
        // in it.
        EXPECT_EQ(url(c.pane).text(), urlText(c.pane));
        if (c.query) {
            EXPECT_EQ(std::string(urlText(c.pane)), std::string("x-apple.systempreferences:com.apple.preference.security?") + c.query);
        }
    }
    // Both panes are titled Wallpaper and open the same settings extension. Only the *ScreenSaver
    // ending tells the two links apart.
    EXPECT_EQ(urlText(P::wallpaper), "x-apple.systempreferences:com.apple.Wallpaper-Settings.extension*ScreenSaver");
    EXPECT_EQ(urlText(P::desktopPicture), "x-apple.systempreferences:com.apple.Wallpaper-Settings.extension");
    EXPECT_EQ(urlText(P::storage), "x-apple.systempreferences:com.apple.settings.Storage");
    EXPECT_EQ(urlText(P::bluetooth), "x-apple.systempreferences:com.apple.BluetoothSettings");
    EXPECT_EQ(urlText(P::menuBar), "x-apple.systempreferences:com.apple.ControlCenter-Settings.extension");
}

TEST(SystemSettingsPane, RawValuesAreTheCaseNamesExactly)
{
    // Raw values are matched by exact case: the title "Accessibility" is not the raw value
    // "accessibility".
    EXPECT_EQ(platform::fromRawValue<P>("desktopAndDock"), P::desktopAndDock);
    EXPECT_EQ(platform::fromRawValue<P>("Accessibility"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<P>(""), std::nullopt);
    // Round trip over every pane, which would fail if two panes shared a raw value.
    for (auto pane : platform::allCases<P>())
        EXPECT_EQ(platform::fromRawValue<P>(platform::rawValue(pane)), pane);
}

TEST(SystemSettingsPane, SwitchOnLines)
{
    struct Case {
        P pane;
        // Used by the automation line alone. Battery and Files and Folders are given "Music" too,
        // and their sentences leave it out.
        char const* target;
        char const* line;
    };
    // Three panes have wording of their own: automation names the target, filesAndFolders lists
    // three folders, and pasteboard says to set Allow where the others say to switch on. The
    // remaining rows share one sentence with the title filled in, so both Wallpaper panes read the
    // same.
    Case const cases[] = {
        { P::automation, "Music", "Switch on Music under Tavras in Automation." },
        { P::automation, "", "Switch on  under Tavras in Automation." },
        { P::battery, "Music", "Switch on Tavras in Battery." },
        { P::filesAndFolders, "Music", "Switch on Desktop, Documents and Downloads for Tavras in Files and Folders." },
        { P::pasteboard, "", "Set Tavras to Allow in Paste from Other Apps." },
        { P::screenRecording, "", "Switch on Tavras in Screen & System Audio Recording." },
        { P::wallpaper, "", "Switch on Tavras in Wallpaper." },
        { P::desktopPicture, "", "Switch on Tavras in Wallpaper." },
        { P::desktopAndDock, "", "Switch on Tavras in Desktop & Dock." },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(platform::rawValue(c.pane));
        EXPECT_EQ(switchOnLine(c.pane, c.target), c.line);
    }
}

TEST(PermissionState, LabelsAndSteps)
{
    struct Case {
        PermissionState state;
        char const* label;
        PermissionStep step;
    };
    // Only a denied permission leads to the settings and only one not yet asked for leads to
    // asking. An unknown state offers no step, as an allowed one does, but has its own label.
    Case const cases[] = {
        { PermissionState::allowed, "On", PermissionStep::nothing },
        { PermissionState::notAsked, "Not asked yet", PermissionStep::ask },
        { PermissionState::denied, "Off", PermissionStep::openSettings },
        { PermissionState::unknown, "Asked when needed", PermissionStep::nothing },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(label(c.state), c.label);
        EXPECT_EQ(step(c.state), c.step);
    }
}

TEST(SystemEventsScript, DarkModeScripts)
{
    EXPECT_EQ(SystemEventsScript::application, "application id \"com.apple.systemevents\"");
    // The application is named by its bundle identifier and not by its name, and the flag is
    // written out as the AppleScript word true or false.
    EXPECT_EQ(SystemEventsScript::darkMode(true), "tell application id \"com.apple.systemevents\" to tell appearance preferences to set dark mode to true");
    EXPECT_EQ(SystemEventsScript::darkMode(false), "tell application id \"com.apple.systemevents\" to tell appearance preferences to set dark mode to false");
}
