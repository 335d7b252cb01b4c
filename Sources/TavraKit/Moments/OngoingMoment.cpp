/*
 * Formats an ongoing activity as one line for the menu bar and picks which of several offers is
 * displayed.
 */
#include "TavraKit/Moments/OngoingMoment.hpp"

#include "TavraKit/Moments/MomentDestination.hpp"

#include "Platform/Text.hpp"

namespace tavras {

std::string OngoingMoment::menuBarTitle() const
{
    if (trailing.kind == Trailing::Kind::text)
        return trailing.text;
    auto shown = title;
    // Titles of up to 18 characters stay whole. A longer one keeps at most 17 plus the ellipsis,
    // trimmed first so that no space stands before it.
    if (platform::characterCount(shown) > 18)
        shown = std::string(platform::trimmedSpacesAndTabs(platform::prefixCharacters(shown, 17))) + "…";
    return "♪ " + shown;
}

std::optional<OngoingMoment> OngoingMoment::pick(std::vector<std::optional<OngoingMoment>> const& candidates)
{
    std::optional<OngoingMoment> first;
    for (auto const& candidate : candidates) {
        if (!candidate)
            continue;
        if (candidate->kind == MomentKind::focus)
            return candidate;
        if (!first)
            first = candidate;
    }
    return first;
}

}
