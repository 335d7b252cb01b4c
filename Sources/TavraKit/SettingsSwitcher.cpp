/*
 * Decides where a search hit's anchor leads. shownAnchor asks holding which page's product side
 * contains the anchor and, if that side is hidden, answers with the page's choice anchor, so
 * "menuBar.tint" becomes "menuBar.choice". An anchor held by no switcher skips that step.
 */
#include "TavraKit/SettingsSwitcher.hpp"

#include <array>

namespace tavras {

namespace {

constexpr std::array allSwitchers { SettingsSwitcher::backgrounds, SettingsSwitcher::menuBar, SettingsSwitcher::sounds, SettingsSwitcher::appearance };

}

std::string_view SettingsSwitchers::choiceAnchor(SettingsSwitcher switcher)
{
    switch (switcher) {
    case SettingsSwitcher::backgrounds:
        return "backdrop.choice";
    case SettingsSwitcher::menuBar:
        return "menuBar.choice";
    case SettingsSwitcher::sounds:
        return "sounds.choice";
    case SettingsSwitcher::appearance:
        return "appearance.choice";
    }
    return {};
}

std::set<std::string> const& SettingsSwitchers::tavrasSideAnchors(SettingsSwitcher switcher)
{
    // Indexed by the enum's value, so the sets must stand in the order in which SettingsSwitcher
    // declares its values.
    static std::array<std::set<std::string>, 4> const anchors {
        std::set<std::string> { "backdrop.source" },
        std::set<std::string> { "menuBar.tint", "menuBar.card", "menuBar.notch" },
        std::set<std::string> { "sounds.background", "sounds.alert" },
        std::set<std::string> { "appearance.mode", "appearance.apps", "appearance.onMac", "appearance.folders", "appearance.trash" },
    };
    return anchors[static_cast<std::size_t>(switcher)];
}

std::optional<SettingsSwitcher> SettingsSwitchers::holding(std::string_view anchor)
{
    for (auto switcher : allSwitchers) {
        if (tavrasSideAnchors(switcher).contains(std::string(anchor)))
            return switcher;
    }
    return std::nullopt;
}

std::string SettingsSwitchers::shownAnchor(std::string_view anchor, bool iconsAcrossMac, std::function<bool(SettingsSwitcher)> const& showsTavrasSide)
{
    if (auto switcher = holding(anchor); switcher && !showsTavrasSide(*switcher))
        return std::string(choiceAnchor(*switcher));
    // Reached only when the section is not hidden behind its switch; without icons across the Mac,
    // the folders anchor gives way to "appearance.onMac".
    if (anchor == "appearance.folders" && !iconsAcrossMac)
        return "appearance.onMac";
    return std::string(anchor);
}

}
