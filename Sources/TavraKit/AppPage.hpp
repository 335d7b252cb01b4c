#pragma once

#include "Platform/EnumTable.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tavras {

// The pages of the app's settings window, in the order they are listed. The
// stored text is the page's id in links, search results and moments.
enum class AppPage {
    scenes,
    schedule,
    screenSaver,
    backdrop,
    effects,
    companion,
    widgets,
    cursor,
    menuBar,
    moments,
    dock,
    appearance,
    sounds,
    apps,
    quickActions,
    wheels,
    windows,
    clipboard,
    focus,
    general,
    energy,
    privacy,
    updates,
    help,
};

constexpr platform::EnumTable<AppPage, 24> storedTexts(AppPage)
{
    using enum AppPage;
    return { "AppPage",
        { {
            { scenes, "scenes" },
            { schedule, "schedule" },
            { screenSaver, "screenSaver" },
            { backdrop, "backdrop" },
            { effects, "effects" },
            { companion, "companion" },
            { widgets, "widgets" },
            { cursor, "cursor" },
            { menuBar, "menuBar" },
            { moments, "moments" },
            { dock, "dock" },
            { appearance, "appearance" },
            { sounds, "sounds" },
            { apps, "apps" },
            { quickActions, "quickActions" },
            { wheels, "wheels" },
            { windows, "windows" },
            { clipboard, "clipboard" },
            { focus, "focus" },
            { general, "general" },
            { energy, "energy" },
            { privacy, "privacy" },
            { updates, "updates" },
            { help, "help" },
        } } };
}

// The groups the pages are gathered in, in window order.
enum class AppPageGroup { scenes, desktop, mac, tools, settings };

constexpr platform::EnumTable<AppPageGroup, 5> storedTexts(AppPageGroup)
{
    using enum AppPageGroup;
    return { "Group",
        { {
            { scenes, "scenes" },
            { desktop, "desktop" },
            { mac, "mac" },
            { tools, "tools" },
            { settings, "settings" },
        } } };
}

namespace AppPages {

// A page by its current name or by a name earlier versions used.
std::optional<AppPage> fromName(std::string_view name);
// The group's pages in page order.
std::vector<AppPage> pages(AppPageGroup group);

}

std::string_view id(AppPage page);
AppPageGroup group(AppPage page);
std::string_view title(AppPage page);
std::string_view summary(AppPage page);
std::string_view symbol(AppPage page);
// The page edits the scene in use.
bool editsScene(AppPage page);
// The page edits each display separately.
bool editsPerDisplay(AppPage page);
// The first group has no heading.
std::optional<std::string_view> title(AppPageGroup group);

namespace AppForward {

// Whether a running app must be brought to the front; `frontmost` is the
// frontmost app's process, when known.
bool needsBringing(bool isTerminated, bool isActive, std::optional<std::int32_t> frontmost, std::int32_t pid);

}

namespace DockPresence {

// The app shows its icon in the Dock while its window is visible or minimised.
bool showsInDock(bool windowVisible, bool windowMiniaturized);

}

}
