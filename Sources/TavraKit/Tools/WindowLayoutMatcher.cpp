/*
 * Matches saved windows to the windows open now and works out where each one belongs. match
 * answers with index pairs and uses an open window at most once; frame asks display for a display
 * and then fits the saved frame to it. Nothing here moves a window or keeps state between calls.
 */
#include "TavraKit/Tools/WindowLayoutMatcher.hpp"

#include "Platform/Text.hpp"

#include <algorithm>

namespace tavras::WindowLayoutMatcher {

std::vector<Pair> match(std::vector<SavedWindow> const& saved, std::vector<OpenWindow> const& open)
{
    std::vector<Pair> pairs;
    std::vector<bool> taken(open.size(), false);
    std::vector<bool> matched(saved.size(), false);
    for (std::size_t s = 0; s < saved.size(); ++s) {
        // Two empty titles say nothing about being the same window, so an untitled one waits for
        // the pass by order.
        if (saved[s].title.empty())
            continue;
        for (std::size_t o = 0; o < open.size(); ++o) {
            if (!taken[o] && platform::sameText(open[o].bundleID, saved[s].bundleID) && platform::sameText(open[o].title, saved[s].title)) {
                pairs.push_back({ s, o });
                taken[o] = matched[s] = true;
                break;
            }
        }
    }
    std::vector<std::size_t> rest;
    for (std::size_t s = 0; s < saved.size(); ++s) {
        if (!matched[s])
            rest.push_back(s);
    }
    // With the lowest saved index going first and taking the lowest free open one, saved indices 2
    // and 5 against open 7 and 3 pair as 2 with 3 and 5 with 7.
    std::ranges::stable_sort(rest, [&](std::size_t a, std::size_t b) { return saved[a].index < saved[b].index; });
    for (auto s : rest) {
        std::optional<std::size_t> best;
        for (std::size_t o = 0; o < open.size(); ++o) {
            if (taken[o] || !platform::sameText(open[o].bundleID, saved[s].bundleID))
                continue;
            if (!best || open[o].index < open[*best].index)
                best = o;
        }
        if (best) {
            pairs.push_back({ s, *best });
            taken[*best] = true;
        }
    }
    std::ranges::sort(pairs, {}, &Pair::saved);
    return pairs;
}

std::optional<DisplayRoom> display(SavedWindow const& window, std::vector<DisplayRoom> const& displays)
{
    if (displays.empty())
        return std::nullopt;
    if (window.display) {
        for (auto const& room : displays) {
            if (room.id && platform::sameText(*room.id, *window.display))
                return room;
        }
    }
    return displays.front();
}

std::optional<ScreenRect> frame(SavedWindow const& window, std::vector<DisplayRoom> const& displays)
{
    auto const room = display(window, displays);
    // display gives nothing only for an empty list, so a window whose saved display is gone still
    // gets a frame on the first one.
    if (!room)
        return std::nullopt;
    if (room->visible == window.displayFrame)
        return window.frame.kept(room->visible);
    return window.frame.mapped(window.displayFrame, room->visible);
}

}
