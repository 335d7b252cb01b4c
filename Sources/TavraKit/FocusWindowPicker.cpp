/*
 * Picks the window to keep bright from a front-to-back window list and checks whether the dim
 * windows lie right behind it. frontWindow filters the list through isCandidate, which measures
 * the overlap with each display by intersection; isDim works on the unfiltered list.
 */
#include "TavraKit/FocusWindowPicker.hpp"

#include <algorithm>

namespace tavras {

namespace {

// Negative and NaN extents alike become 0.
double extent(double value)
{
    return value > 0 ? value : 0;
}

}

// Rectangles that lie apart give a negative difference, which extent turns into 0. Spans 0 to 100
// and 80 to 180 overlap from 80 to 100, so the width is 20.
WindowRect WindowRect::intersection(WindowRect const& other) const
{
    double const left = std::max(x, other.x);
    double const bottom = std::max(y, other.y);
    double const right = std::min(x + width, other.x + other.width);
    double const top = std::min(y + height, other.y + other.height);
    return { left, bottom, extent(right - left), extent(top - bottom) };
}

namespace FocusWindowPicker {

bool isCandidate(ScreenWindowInfo const& window, std::vector<WindowRect> const& displays)
{
    auto const& b = window.bounds;
    // Written as a negated comparison, here and for the sides, so that NaN is rejected too.
    if (window.layer != 0 || !window.isOnScreen || !(window.alpha >= minimumAlpha))
        return false;
    if (!(b.width >= minimumSide) || !(b.height >= minimumSide))
        return false;
    if (displays.empty())
        return true;
    // The overlap must be big enough on a single display; parts on two displays aren't added up.
    // With no displays given, this test is left out.
    return std::any_of(displays.begin(), displays.end(), [&](WindowRect const& display) {
        auto const overlap = b.intersection(display);
        return overlap.width >= minimumSide && overlap.height >= minimumSide;
    });
}

std::optional<ScreenWindowInfo> frontWindow(std::vector<ScreenWindowInfo> const& windows, std::int32_t appPID, std::optional<std::string> const& appName, std::set<std::int64_t> const& excluding, std::vector<WindowRect> const& displays)
{
    // Points into `windows`, keeping its front-to-back order; the window found is returned as a
    // copy.
    std::vector<ScreenWindowInfo const*> kept;
    for (auto const& window : windows) {
        if (!excluding.contains(window.number) && isCandidate(window, displays))
            kept.push_back(&window);
    }
    // A full pass for the app's own windows comes first, so they win even when a helper's window
    // is further in front.
    for (auto const* window : kept) {
        if (window->ownerPID == appPID)
            return *window;
    }
    if (!appName || appName->empty())
        return std::nullopt;
    auto const helper = *appName + " Helper";
    for (auto const* window : kept) {
        if (window->ownerName && window->ownerName->starts_with(helper))
            return *window;
    }
    return std::nullopt;
}

bool isDim(std::set<std::int64_t> const& dimWindows, std::int64_t brightWindow, std::vector<ScreenWindowInfo> const& windows)
{
    if (dimWindows.empty())
        return false;
    auto const bright = std::find_if(windows.begin(), windows.end(), [&](ScreenWindowInfo const& w) { return w.number == brightWindow; });
    if (bright == windows.end())
        return false;
    std::size_t checked = 0;
    for (auto it = std::next(bright); it != windows.end() && checked < dimWindows.size(); ++it) {
        // Windows of other layers may lie between. With 5 bright and 7 and 8 dim, the list 5, 8, 7
        // passes, while 5, 3, 8, 7 fails at 3. Running out of windows early fails as well.
        if (it->layer != bright->layer)
            continue;
        if (!dimWindows.contains(it->number))
            return false;
        ++checked;
    }
    return checked == dimWindows.size();
}

}

}
