#pragma once

#include "TavraKit/AppPage.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras {

// What the Mac must be able to do for a setting to be offered.
enum class SettingsCapability { focusStatus };

// One thing the settings search can find: a page, or a setting on a page.
struct SearchEntry {
    enum class Scope { thisScene, allScenes };

    AppPage page = AppPage::scenes;
    std::string title;
    // The section to scroll to, beginning with the page's name and a dot;
    // nothing for a page's own entry.
    std::optional<std::string> anchor;
    std::optional<Scope> scope;
    // Lower-case synonyms separated by single spaces.
    std::string keywords;
    std::optional<SettingsCapability> requires_;

    bool operator==(SearchEntry const&) const = default;
};

// "This scene" or "All scenes".
std::string_view title(SearchEntry::Scope scope);

}
