/*
 * Decides whether a tab can be pressed, and which one to press when the tabs may have moved,
 * closed or changed title since they were listed.
 */
#include "TavraKit/Tools/WindowFocus.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras::WindowFocus {

bool canPick(std::vector<std::string> const& tabActions)
{
    return std::ranges::find(tabActions, "AXPress") != tabActions.end();
}

std::optional<std::size_t> tabIndex(std::ptrdiff_t index, std::string const& title, std::vector<std::string> const& titles, std::ptrdiff_t countWas)
{
    auto const count = static_cast<std::ptrdiff_t>(titles.size());
    bool const inRange = index >= 0 && index < count;
    if (inRange && platform::sameText(titles[static_cast<std::size_t>(index)], title))
        return static_cast<std::size_t>(index);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (platform::sameText(titles[i], title))
            return i;
    }
    // No title matches, so the tab may have been renamed. The place counts only while the number
    // of tabs is equal: with 3 then and 2 now, index 1 could be another tab.
    if (countWas == count && inRange)
        return static_cast<std::size_t>(index);
    return std::nullopt;
}

}
