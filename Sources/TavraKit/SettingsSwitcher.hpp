#pragma once

#include "Platform/EnumTable.hpp"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tavras {

// The four pages that switch between the Mac's own behaviour and the
// product's: while the product's side is hidden, a hit on one of its
// sections leads to the switch.
enum class SettingsSwitcher { backgrounds, menuBar, sounds, appearance };

constexpr platform::EnumTable<SettingsSwitcher, 4> storedTexts(SettingsSwitcher)
{
    using enum SettingsSwitcher;
    return { "SettingsSwitcher", { { { backgrounds, "backgrounds" }, { menuBar, "menuBar" }, { sounds, "sounds" }, { appearance, "appearance" } } } };
}

namespace SettingsSwitchers {

std::string_view choiceAnchor(SettingsSwitcher switcher);
std::set<std::string> const& tavrasSideAnchors(SettingsSwitcher switcher);
// The first switcher whose product side holds the anchor.
std::optional<SettingsSwitcher> holding(std::string_view anchor);
// Where the app scrolls for a hit at the anchor.
std::string shownAnchor(std::string_view anchor, bool iconsAcrossMac, std::function<bool(SettingsSwitcher)> const& showsTavrasSide);

}

}
