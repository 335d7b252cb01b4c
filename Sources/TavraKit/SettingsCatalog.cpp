/*
 * Builds the fixed table of pages and settings that the settings search draws on, and hands it out
 * whole or cut down to what the Mac can do. The rows are made page by page through two helpers,
 * one for a page itself and one for a setting on it. The first request builds the table and later
 * ones share it by reference; the filtered form copies from it. Rows are plain literals that
 * nothing here checks, so a row's page, anchor prefix and scope have to be kept in agreement by
 * hand.
 */
#include "TavraKit/SettingsCatalog.hpp"

namespace tavras {

// The argument's type picks between this and the title of an AppPage. One test is enough for two
// scopes, but a third value added to the enum would also come out as "All scenes". The literals
// last as long as the program, so the returned view stays valid.
std::string_view title(SearchEntry::Scope scope)
{
    return scope == SearchEntry::Scope::thisScene ? "This scene" : "All scenes";
}

namespace {

using Scope = SearchEntry::Scope;

// Takes the title from the page itself, so a renamed page needs no edit here. The three empty
// fields mean no section to scroll to, no scope label and no capability, so filtering by
// capability keeps page entries in any case.
SearchEntry pageEntry(AppPage page, char const* keywords)
{
    return { page, std::string(title(page)), std::nullopt, std::nullopt, keywords, std::nullopt };
}

// The values fill SearchEntry by position. Title and keywords are both strings, so swapping the
// two would still compile and put synonyms where the title belongs. Scope has no default, which
// makes a new row state one or say std::nullopt; the capability defaults to none because a single
// row needs it. Inside the body `title` is the parameter and hides the functions of that name.
SearchEntry setting(AppPage page, char const* title, char const* anchor, std::optional<Scope> scope, char const* keywords,
    std::optional<SettingsCapability> requires_ = std::nullopt)
{
    return { page, title, std::string(anchor), scope, keywords, requires_ };
}

// Lays out a page entry followed by that page's settings, an order both forms of entries() keep.
// Because of `using enum`, a bare `focus` or `windows` below is an AppPage value.
std::vector<SearchEntry> build()
{
    using enum AppPage;
    std::vector<SearchEntry> all;
    all.push_back(pageEntry(scenes, "looks tavras themes gallery wallpapers presets"));
    all.push_back(setting(scenes, "New scene", "scenes.new", std::nullopt, "create make add look"));
    all.push_back(setting(scenes, "Your scenes", "scenes.yours", std::nullopt, "mine saved edit delete duplicate"));
    all.push_back(setting(scenes, "Ready-made scenes", "scenes.readyMade", std::nullopt, "built in included gallery presets"));
    all.push_back(pageEntry(schedule, "automatic auto switch time season"));
    all.push_back(setting(schedule, "Switch scenes automatically", "schedule.switch", std::nullopt, "morning day evening night spring summer autumn winter hemisphere timer"));
    all.push_back(pageEntry(screenSaver, "screensaver idle"));
    // An anchor names a section, not a setting: these three rows differ in title and keywords but
    // scroll to the same place. An anchor therefore cannot serve as a unique key for a row.
    all.push_back(setting(screenSaver, "Default or Tavras screen saver", "screenSaver.enable", std::nullopt, "screensaver idle use"));
    all.push_back(setting(screenSaver, "Screen saver scene", "screenSaver.enable", std::nullopt, "screensaver look choose"));
    all.push_back(setting(screenSaver, "Open Screen Saver Settings", "screenSaver.enable", std::nullopt, "system settings screensaver"));
    all.push_back(setting(screenSaver, "Lid animation", "screenSaver.lid", std::nullopt, "lid close open laptop macbook fold bend duo dim fade screen recording"));
    all.push_back(pageEntry(backdrop, "backdrop wallpaper desktop picture"));
    // Rows under backdrop.source are marked for this scene, while the choice between default and
    // Tavras backgrounds at the end of the page is marked for all scenes.
    all.push_back(setting(backdrop, "Choose the background", "backdrop.source", Scope::thisScene, "wallpaper picture image video"));
    all.push_back(setting(backdrop, "4K photos", "backdrop.source", Scope::thisScene, "photo picture uhd high resolution"));
    all.push_back(setting(backdrop, "Pixel art", "backdrop.source", Scope::thisScene, "retro pixels animated"));
    all.push_back(setting(backdrop, "Photo slideshow", "backdrop.source", Scope::thisScene, "slides rotate pictures album"));
    all.push_back(setting(backdrop, "Background for each display", "backdrop.source", Scope::thisScene, "monitor screens multiple displays"));
    all.push_back(setting(backdrop, "Default or Tavras backgrounds", "backdrop.choice", Scope::allScenes, "wallpaper macos own off"));
    all.push_back(pageEntry(effects, "particles weather"));
    // "rain" and "snow" stand on this row and the next, so either word fits both, though one is
    // shared by all scenes and the other belongs to this scene.
    all.push_back(setting(effects, "Live weather", "effects.weather", Scope::allScenes, "forecast rain snow location place"));
    all.push_back(setting(effects, "Weather and particle effects", "effects.list", Scope::thisScene, "rain snow leaves fireflies particles"));
    all.push_back(setting(effects, "Effects for each display", "effects.list", Scope::thisScene, "monitor multiple displays"));
    all.push_back(pageEntry(companion, "pet buddy animal dog cat"));
    all.push_back(setting(companion, "Choose a companion", "companion.choice", Scope::thisScene, "pet dog cat puppy kitten buddy animal character none hide off show"));
    all.push_back(setting(companion, "Companion name", "companion.choice", Scope::thisScene, "pet name rename call"));
    all.push_back(setting(companion, "Companion speed", "companion.choice", Scope::thisScene, "fast slow walk run pace"));
    all.push_back(setting(companion, "Put the companion back", "companion.choice", Scope::thisScene, "reset return home spot"));
    all.push_back(setting(companion, "Display it lives on", "companion.display", Scope::thisScene, "monitor screen which"));
    // The scope changes here: the companion rows above belong to one scene, those from here to the
    // end of the page to all scenes.
    all.push_back(setting(companion, "Companion size", "companion.size", Scope::allScenes, "small medium large big"));
    all.push_back(setting(companion, "Personality", "companion.personality", Scope::allScenes, "energy calm curious playful mood"));
    all.push_back(setting(companion, "Reacts to your Mac", "companion.reactions", Scope::allScenes, "reactions notifications events"));
    all.push_back(setting(companion, "Pet care", "companion.care", Scope::allScenes, "feed food water play hungry"));
    all.push_back(setting(companion, "Companion home", "companion.care", Scope::allScenes, "house bed basket"));
    all.push_back(pageEntry(widgets, "desktop widgets clock"));
    all.push_back(setting(widgets, "Arrange widgets on the desktop", "widgets.arrange", Scope::allScenes, "move grid layout place"));
    all.push_back(setting(widgets, "Add widgets", "widgets.gallery", Scope::allScenes, "new gallery"));
    all.push_back(setting(widgets, "Scene clock", "widgets.gallery", Scope::allScenes, "time big clock"));
    all.push_back(setting(widgets, "Your widgets", "widgets.yours", Scope::allScenes, "mine list"));
    all.push_back(setting(widgets, "Put a widget in the Dock", "widgets.yours", Scope::allScenes, "row bar"));
    all.push_back(setting(widgets, "Edit a widget", "widgets.yours", Scope::allScenes, "change style colour color size"));
    all.push_back(setting(widgets, "Countdowns", "widgets.yours", Scope::allScenes, "days until event date timer"));
    all.push_back(setting(widgets, "World clock cities", "widgets.yours", Scope::allScenes, "time zones city"));
    // Goes back to widgets.gallery after the widgets.yours rows. Rows with one anchor need not
    // stand together, since the string alone ties them to a section.
    all.push_back(setting(widgets, "Notes", "widgets.gallery", Scope::allScenes, "sticky note memo text"));
    all.push_back(pageEntry(cursor, "mouse pointer click"));
    all.push_back(setting(cursor, "Cursor trail", "cursor.trail", Scope::thisScene, "mouse pointer sparkle hearts"));
    all.push_back(setting(cursor, "Click effect", "cursor.click", Scope::thisScene, "mouse pointer burst stars"));
    all.push_back(pageEntry(menuBar, "menubar top bar notch"));
    // The joined spelling "menubar" is repeated in the keywords because the titles write it as two
    // words.
    all.push_back(setting(menuBar, "Menu bar tint", "menuBar.tint", Scope::thisScene, "colour tint gradient fade strength menubar off"));
    all.push_back(setting(menuBar, "Effect inside bar", "menuBar.card", Scope::thisScene, "menubar decoration animation"));
    all.push_back(setting(menuBar, "Trim below the menu bar", "menuBar.card", Scope::thisScene, "menubar border edge line"));
    all.push_back(setting(menuBar, "Notch decoration", "menuBar.notch", Scope::thisScene, "camera housing ears"));
    all.push_back(setting(menuBar, "macOS menu bar or Tavras", "menuBar.choice", Scope::allScenes, "menubar own off default"));
    all.push_back(pageEntry(moments, "moments island notch cards alerts pop up live activity"));
    // The title says Island where the page value and the anchors say moments. Both words are among
    // the page entry's keywords above, so either can lead to the page.
    all.push_back(setting(moments, "Show the Island", "moments.show", std::nullopt, "notch cards on off"));
    all.push_back(setting(moments, "Which Island cards", "moments.kinds", std::nullopt, "battery calendar timer alerts kinds"));
    // The one row that asks something of the Mac. Filtering leaves it out unless the set holds
    // focusStatus, so an empty set gives the full table less this row. The anchor starts with
    // moments because the section is on that page; the focus page further down is a different one.
    all.push_back(setting(moments, "Quiet during Focus", "moments.focus", std::nullopt, "do not disturb dnd silence mute sleep work", SettingsCapability::focusStatus));
    all.push_back(setting(moments, "Drop files on the notch or the menu bar icon", "moments.drops", std::nullopt, "drag drop shelf airdrop"));
    all.push_back(setting(moments, "Artwork and buttons for music", "moments.music", std::nullopt, "now playing song album cover controls"));
    all.push_back(pageEntry(dock, "dock"));
    all.push_back(setting(dock, "Dock decoration", "dock.decoration", Scope::thisScene, "ornament trim pet"));
    all.push_back(setting(dock, "Default or Tavras Dock", "dock.style", Scope::allScenes, "tavras dock replace own macos mac apple off bring back restore use the macos dock instead switch"));
    all.push_back(setting(dock, "Bring back the macOS Dock", "dock.style", Scope::allScenes, "restore apple original"));
    // Several settings share this row, so its keywords carry them all: size, magnification, screen
    // edge, hiding, indicators, recent apps and the minimise effect. "autohide" and "auto hide"
    // cover both spellings. If one of these settings gets a row of its own, its words should move
    // along, or they will still point here.
    all.push_back(setting(dock, "Dock size, position and hiding", "dock.style", Scope::allScenes, "icon size big small magnification magnify zoom left right bottom autohide auto hide indicators recents recent apps minimise effect genie scale desktop and dock system settings windows overlap cover under zoom fill tile stop above"));
    all.push_back(setting(dock, "Tavras Dock glass", "dock.glass", Scope::allScenes, "frosted blur material clear"));
    all.push_back(setting(dock, "Tavras Dock outline", "dock.glass", Scope::allScenes, "border stroke edge"));
    all.push_back(setting(dock, "Tavras Dock corner roundness", "dock.glass", Scope::allScenes, "rounded corners radius square"));
    all.push_back(setting(dock, "Window previews", "dock.behaviour", Scope::allScenes, "thumbnails hover peek"));
    all.push_back(pageEntry(appearance, "dark mode light mode theme accent highlight app icons folder icons finder trash dozavazudi themes custom icon"));
    all.push_back(setting(appearance, "Default or Tavras appearance", "appearance.choice", Scope::allScenes, "own off macos"));
    all.push_back(setting(appearance, "Light or dark mode", "appearance.mode", Scope::thisScene, "night theme"));
    all.push_back(setting(appearance, "Accent colour", "appearance.mode", Scope::thisScene, "highlight system colour"));
    all.push_back(setting(appearance, "App icon style", "appearance.apps", Scope::thisScene, "icons tint glass monochrome"));
    all.push_back(setting(appearance, "Styled icons everywhere on this Mac", "appearance.onMac", Scope::allScenes, "finder apps system wide"));
    all.push_back(setting(appearance, "Put original icons back when Tavras quits", "appearance.onMac", Scope::allScenes, "restore reset undo"));
    all.push_back(setting(appearance, "Folder icons", "appearance.folders", Scope::thisScene, "finder folders tint"));
    // Shares appearance.folders with the row above but not its scope: folder icons belong to this
    // scene, added folders to all. Scope must therefore be read from the entry and not worked out
    // from the anchor.
    all.push_back(setting(appearance, "More folders", "appearance.folders", Scope::allScenes, "extra add folders"));
    all.push_back(setting(appearance, "Trash", "appearance.trash", Scope::thisScene, "bin recycle"));
    all.push_back(pageEntry(sounds, "sound audio"));
    all.push_back(setting(sounds, "Default or Tavras sounds", "sounds.choice", Scope::allScenes, "own off macos"));
    all.push_back(setting(sounds, "Background sound", "sounds.background", Scope::allScenes, "ambience rain music loop volume"));
    all.push_back(setting(sounds, "Alert sound", "sounds.alert", Scope::allScenes, "beep notification system chime"));
    // From this page to the end of the table the rows pass no scope, so neither "This scene" nor
    // "All scenes" applies to them.
    all.push_back(pageEntry(apps, "launchpad launcher app grid applications"));
    all.push_back(setting(apps, "Open Apps with a hot key", "apps.open", std::nullopt, "keyboard shortcut launch"));
    all.push_back(setting(apps, "Grid size", "apps.grid", std::nullopt, "columns rows icons"));
    all.push_back(setting(apps, "Hidden apps", "apps.hidden", std::nullopt, "hide show"));
    all.push_back(setting(apps, "Arrange apps", "apps.grid", std::nullopt, "order folders move"));
    all.push_back(pageEntry(quickActions, "shortcuts automation workflow macro"));
    all.push_back(setting(quickActions, "Your Quick Actions", "quickActions.list", std::nullopt, "list edit"));
    all.push_back(setting(quickActions, "New Quick Action", "quickActions.list", std::nullopt, "create add"));
    all.push_back(setting(quickActions, "Run a Shortcut", "quickActions.list", std::nullopt, "shortcuts app automation"));
    all.push_back(pageEntry(wheels, "wheel radial pie menu circle ring pointer tangerine"));
    all.push_back(setting(wheels, "Shortcut wheel", "wheels.shortcut", std::nullopt, "radial actions hot key"));
    all.push_back(setting(wheels, "Converter wheel", "wheels.converter", std::nullopt, "convert files formats"));
    // One row stands for all the conversions, so the file formats are spelled out, with variants
    // side by side such as "jpeg" and "jpg". A new format needs its word added here to be found
    // through this row.
    all.push_back(setting(wheels, "Conversions on the wheel", "wheels.conversions", std::nullopt, "formats tools order colour color reorder picture image photo video movie sound audio music pdf document word subtitles heic jpeg jpg png gif mp4 mov m4a wav zip compress resize split background"));
    all.push_back(setting(wheels, "Wheel preview", "wheels.preview", std::nullopt, "look try"));
    all.push_back(pageEntry(windows, "window manager snap tile arrange rectangle"));
    all.push_back(setting(windows, "Snap windows with keys", "windows.snap", std::nullopt, "halves thirds keyboard shortcuts tile"));
    all.push_back(setting(windows, "Window layouts", "windows.layouts", std::nullopt, "save restore arrangement"));
    all.push_back(setting(windows, "Quit on Close", "windows.quitOnClose", std::nullopt, "last window app ends"));
    // "accessibility" fits this row and the one on the privacy page, but this one scrolls to
    // windows.snap and that one to privacy.accessibility.
    all.push_back(setting(windows, "Allow moving windows", "windows.snap", std::nullopt, "accessibility permission drag"));
    all.push_back(pageEntry(clipboard, "clipboard history paste copy pasteboard win+v"));
    all.push_back(setting(clipboard, "Clipboard history", "clipboard.enable", std::nullopt, "copy paste on off"));
    all.push_back(setting(clipboard, "Clipboard shortcut", "clipboard.shortcut", std::nullopt, "hot key keyboard"));
    all.push_back(setting(clipboard, "History length", "clipboard.keep", std::nullopt, "items days keep limit"));
    all.push_back(setting(clipboard, "Clear on quit", "clipboard.keep", std::nullopt, "forget erase"));
    all.push_back(setting(clipboard, "Clear clipboard history", "clipboard.keep", std::nullopt, "forget erase delete"));
    all.push_back(pageEntry(focus, "concentrate pomodoro"));
    all.push_back(setting(focus, "Dim other windows", "focus.dim", std::nullopt, "fade darken spotlight"));
    all.push_back(setting(focus, "Focus timer", "focus.timer", std::nullopt, "pomodoro work break minutes"));
    all.push_back(pageEntry(general, "preferences settings options"));
    all.push_back(setting(general, "Turn scenes on or off", "general.on", std::nullopt, "enable disable pause"));
    all.push_back(setting(general, "Menu bar icon", "general.icon", std::nullopt, "logo custom picture status item"));
    all.push_back(setting(general, "Readings beside the menu bar icon", "general.readout", std::nullopt, "cpu memory battery network stats"));
    all.push_back(setting(general, "Open Tavras from the keyboard", "general.menuHotKey", std::nullopt, "hot key shortcut menu"));
    all.push_back(setting(general, "Quick toggles", "general.toggles", std::nullopt, "switches menu"));
    // This row and the two after it sit in the quick toggles section, yet have entries of their
    // own so that each can be found by name.
    all.push_back(setting(general, "Keep awake", "general.toggles", std::nullopt, "caffeine caffeinate amphetamine sleep prevent awake coffee"));
    all.push_back(setting(general, "Hide desktop icons", "general.toggles", std::nullopt, "clean files presentation"));
    all.push_back(setting(general, "Sound output", "general.toggles", std::nullopt, "speakers headphones audio device"));
    all.push_back(setting(general, "Open at login", "general.login", std::nullopt, "startup launch automatically"));
    all.push_back(setting(general, "Reset all settings", "general.reset", std::nullopt, "defaults factory start over"));
    all.push_back(setting(general, "Quit", "general.reset", std::nullopt, "exit close"));
    all.push_back(pageEntry(energy, "battery power performance cpu"));
    all.push_back(setting(energy, "Pause in Low Power Mode", "energy.pausing", std::nullopt, "battery saver saving"));
    all.push_back(setting(energy, "Pause on battery", "energy.pausing", std::nullopt, "unplugged power"));
    all.push_back(setting(energy, "Reduce Motion", "energy.pausing", std::nullopt, "accessibility animation still"));
    all.push_back(pageEntry(privacy, "permissions safety security allow access"));
    // The permission rows have an anchor apiece, so a search can land on the exact one.
    all.push_back(setting(privacy, "Accessibility permission", "privacy.accessibility", std::nullopt, "allow access control"));
    all.push_back(setting(privacy, "Screen Recording permission", "privacy.screen", std::nullopt, "capture record allow"));
    all.push_back(setting(privacy, "Files and Folders permission", "privacy.files", std::nullopt, "documents downloads allow"));
    all.push_back(setting(privacy, "App Management permission", "privacy.apps", std::nullopt, "icons change allow"));
    all.push_back(setting(privacy, "System Events permission", "privacy.systemEvents", std::nullopt, "automation scripts allow"));
    all.push_back(setting(privacy, "Finder permission", "privacy.finder", std::nullopt, "automation allow"));
    all.push_back(setting(privacy, "Music apps permission", "privacy.music", std::nullopt, "now playing automation spotify allow"));
    all.push_back(setting(privacy, "Paste from other apps", "privacy.paste", std::nullopt, "pasteboard allow"));
    all.push_back(setting(privacy, "What macOS lets Tavras do", "privacy.permissions", std::nullopt, "permissions overview"));
    all.push_back(setting(privacy, "How your Mac stays safe", "privacy.safety", std::nullopt, "security trust restore"));
    all.push_back(setting(privacy, "Uninstall", "privacy.safety", std::nullopt, "remove delete clean"));
    all.push_back(pageEntry(updates, "update version upgrade"));
    all.push_back(setting(updates, "Check for updates", "updates.check", std::nullopt, "new version sparkle install"));
    // "release notes" and "changes" also stand on the Changelog row of the help page, so a change
    // to these synonyms concerns both rows.
    all.push_back(setting(updates, "What's New", "updates.check", std::nullopt, "release notes changes"));
    all.push_back(setting(updates, "Update automatically", "updates.check", std::nullopt, "auto install background"));
    all.push_back(pageEntry(help, "support problem bug"));
    all.push_back(setting(help, "Report a problem", "help.report", std::nullopt, "bug feedback crash send"));
    all.push_back(setting(help, "My Reports", "help.reports", std::nullopt, "sent history status"));
    all.push_back(setting(help, "Changelog", "help.changelog", std::nullopt, "release notes what's new version history changes"));
    return all;
}

}

// Gives the whole table, including the row that needs a capability. The language guarantees that a
// function-local static is constructed once, even when threads make the first call together. The
// table is const and is not rebuilt, so the reference and pointers into it hold until the program
// shuts down.
std::vector<SearchEntry> const& SettingsCatalog::entries()
{
    static std::vector<SearchEntry> const all = build();
    return all;
}

// Returns copies made afresh on each call, so the caller may change the result without touching
// the shared table. The entries() call in the loop has no argument and so picks the other
// overload; it does not recurse. Capabilities in `having` that no row asks for have no effect.
std::vector<SearchEntry> SettingsCatalog::entries(std::set<SettingsCapability> const& having)
{
    std::vector<SearchEntry> kept;
    for (auto const& entry : entries()) {
        // The test for an empty optional must come first, since dereferencing one is undefined.
        // Without focusStatus in the set, "Quiet during Focus" fails both halves and is skipped.
        if (!entry.requires_ || having.contains(*entry.requires_))
            kept.push_back(entry);
    }
    return kept;
}

}
