/*
 * Describes the pages of the app's window and answers small questions about them. A page's enum
 * value is its index into one table, from which group, title, summary and symbol are read, so the
 * table and the enum must change together. Names from storage or links pass through `fromName`,
 * which also knows former ones. Two small rules at the end decide when an app must be brought
 * forward and when the Dock shows the app.
 */
#include "TavraKit/AppPage.hpp"

#include <array>
#include <utility>

namespace tavras {

namespace {

// The views point to string literals, so the texts handed out stay valid for as long as the
// program runs.
struct PageFacts {
    AppPageGroup group;
    std::string_view title;
    std::string_view summary;
    std::string_view symbol;
};

using enum AppPageGroup;

// Rows stand in the order of `AppPage`. A row too many does not compile, but a missing one leaves
// an empty last row and swapped rows go unnoticed, so a new page needs its row at the same place
// and a new array size.
constexpr std::array<PageFacts, 24> pageFacts { {
    { scenes, "Scenes", "Click a scene to use it.", "square.grid.2x2.fill" },
    { scenes, "Schedule", "Switch scenes with the time of day or the season.", "clock.arrow.2.circlepath" },
    { scenes, "Screen Saver", "Show a scene as the screen saver, and choose what the screen does as you close the lid.", "display" },
    { desktop, "Background", "The picture, video or slideshow behind your desktop icons.", "photo.fill" },
    { desktop, "Effects", "Weather and particles over the background.", "sparkles" },
    { desktop, "Companion", "A companion that lives on your desktop.", "pawprint.fill" },
    { desktop, "Widgets", "Widgets on the desktop and in the Dock.", "rectangle.3.group.fill" },
    { desktop, "Cursor & Clicks", "A trail behind the pointer and a burst where you click.", "cursorarrow.rays" },
    { mac, "Menu Bar & Notch", "Tint and trim for the menu bar and a notch decoration.", "menubar.rectangle" },
    { mac, "Island", "Timers, downloads, music and battery at the notch.", "capsule.portrait.fill" },
    { mac, "Dock", "The Tavras Dock and how it looks with each scene.", "dock.rectangle" },
    { mac, "Appearance", "Light or dark mode, the accent colour and icon styles for this scene.", "circle.lefthalf.filled" },
    { mac, "Sounds", "A background sound and the Mac's alert sound.", "speaker.wave.2.fill" },
    { tools, "Apps", "All your apps on one page with folders and search.", "square.grid.3x3.fill" },
    { tools, "Quick Actions", "Open apps, sites and folders or arrange windows with one click or key.", "bolt.fill" },
    { tools, "Wheels", "Rings at the pointer for shortcuts and file conversions.", "circle.grid.cross.fill" },
    { tools, "Windows", "Snap windows into halves, thirds and corners with keys.", "rectangle.split.2x1.fill" },
    { tools, "Clipboard", "Copy history that stays on this Mac.", "doc.on.clipboard.fill" },
    { tools, "Focus", "Dim other windows and time your work.", "scope" },
    { settings, "General", "Tavras on or off, the menu bar icon and login.", "gearshape.fill" },
    { settings, "Energy", "Tavras pauses when the desktop is covered or the screen sleeps.", "leaf.fill" },
    { settings, "Privacy & Permissions", "Tavras asks macOS only when you turn on something that needs it.", "hand.raised.fill" },
    { settings, "Updates", "Your version and new releases.", "arrow.down.circle.fill" },
    { settings, "Help", "Report a problem.", "questionmark.circle.fill" },
} };

PageFacts const& factsOf(AppPage page)
{
    // There is no range check; the page must be one of the enum's cases.
    return pageFacts[static_cast<std::size_t>(page)];
}

// Several former names may lead to one page, as "folders", "appIcons" and "icons" do to
// `appearance`. An entry must stay for as long as its name may still turn up.
constexpr std::array<std::pair<std::string_view, AppPage>, 8> formerNames { {
    { "looks", AppPage::scenes },
    { "customize", AppPage::backdrop },
    { "settings", AppPage::general },
    { "morph", AppPage::wheels },
    { "folders", AppPage::appearance },
    { "appIcons", AppPage::appearance },
    { "icons", AppPage::appearance },
    { "desktopGroups", AppPage::widgets },
} };

}

std::optional<AppPage> AppPages::fromName(std::string_view name)
{
    // Former names are tried first, so a new page must not take one of them as its raw value:
    // "settings" would still lead to `general`. A name known to neither list gives nothing.
    for (auto const& [former, page] : formerNames) {
        if (former == name)
            return page;
    }
    return platform::fromRawValue<AppPage>(name);
}

std::vector<AppPage> AppPages::pages(AppPageGroup group)
{
    std::vector<AppPage> result;
    // The pages come out in enum order, which is therefore their order within a group.
    for (auto page : platform::allCases<AppPage>()) {
        // The qualified name is needed because the parameter `group` hides the function.
        if (tavras::group(page) == group)
            result.push_back(page);
    }
    return result;
}

std::string_view id(AppPage page)
{
    return platform::rawValue(page);
}

AppPageGroup group(AppPage page)
{
    return factsOf(page).group;
}

std::string_view title(AppPage page)
{
    return factsOf(page).title;
}

std::string_view summary(AppPage page)
{
    return factsOf(page).summary;
}

std::string_view symbol(AppPage page)
{
    return factsOf(page).symbol;
}

bool editsScene(AppPage page)
{
    // A range test on the enum's order: both ends count, and a page added between `backdrop` and
    // `sounds` edits the scene without a change here. Moving a page across either end changes the
    // answer.
    return page >= AppPage::backdrop && page <= AppPage::sounds;
}

bool editsPerDisplay(AppPage page)
{
    return page == AppPage::backdrop || page == AppPage::effects;
}

std::optional<std::string_view> title(AppPageGroup group)
{
    // The first entry only holds the place of `scenes`, which returns early; it keeps the other
    // groups' values in step with their titles.
    static constexpr std::array<std::string_view, 5> titles { "", "Desktop", "Mac", "Tools", "Settings" };
    if (group == AppPageGroup::scenes)
        return std::nullopt;
    return titles[static_cast<std::size_t>(group)];
}

// An app that has ended or is already active needs nothing. Otherwise it is brought forward unless
// the frontmost process is the app itself: with 42 in front, pid 42 gives false and pid 7 gives
// true. With no known frontmost process the answer is true.
bool AppForward::needsBringing(bool isTerminated, bool isActive, std::optional<std::int32_t> frontmost, std::int32_t pid)
{
    if (isTerminated || isActive)
        return false;
    return !frontmost || *frontmost != pid;
}

// A miniaturized window counts like a visible one, so the Dock presence does not end when the
// window is put away there.
bool DockPresence::showsInDock(bool windowVisible, bool windowMiniaturized)
{
    return windowVisible || windowMiniaturized;
}

}
