/*
 * Compares window lists by title and frame and answers with indices into the lists passed in. The
 * pairing functions are greedy: earlier entries choose first, and a taken flag keeps one partner
 * from serving twice. Frames are compared in two strengths: samePlace for one window seen in two
 * lists, and tabPlace for tabs of one window, whose top and bottom edges may differ by a tab bar.
 */
#include "TavraKit/Tools/WindowMatching.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace tavras::WindowMatching {

namespace {

bool within(double a, double b, double limit)
{
    return std::fabs(a - b) <= limit;
}

bool samePlace(DockRect const& a, DockRect const& b)
{
    return within(a.minX, b.minX, tolerance) && within(a.minY, b.minY, tolerance) && within(a.width, b.width, tolerance)
        && within(a.height, b.height, tolerance);
}

// Left edge and width must agree within 2 points, while the two horizontal edges may each be 64
// apart: minY 100 with height 600 fits minY 130 with height 570.
bool tabPlace(DockRect const& a, DockRect const& b)
{
    return within(a.minX, b.minX, tolerance) && within(a.width, b.width, tolerance) && within(a.maxY(), b.maxY(), tabBarSlack)
        && within(a.minY, b.minY, tabBarSlack);
}

}

std::vector<std::optional<std::size_t>> pair(std::vector<Window> const& captured, std::vector<Window> const& accessible)
{
    std::vector<std::optional<std::size_t>> result(captured.size());
    std::vector<bool> taken(accessible.size(), false);
    using Test = std::function<bool(Window const&, Window const&)>;
    Test const passes[] {
        [](Window const& c, Window const& a) { return platform::sameText(c.title, a.title) && samePlace(c.frame, a.frame); },
        [](Window const& c, Window const& a) { return samePlace(c.frame, a.frame); },
        [](Window const& c, Window const& a) { return !c.title.empty() && platform::sameText(c.title, a.title); },
    };
    // Each test runs over all captured windows before the next one starts, so a window matched by
    // place alone cannot take the partner of an exact match further down the list.
    for (auto const& test : passes) {
        for (std::size_t c = 0; c < captured.size(); ++c) {
            if (result[c])
                continue;
            for (std::size_t a = 0; a < accessible.size(); ++a) {
                if (!taken[a] && test(captured[c], accessible[a])) {
                    result[c] = a;
                    taken[a] = true;
                    break;
                }
            }
        }
    }
    return result;
}

bool isBackgroundTab(Window const& window, std::vector<Window> const& listed)
{
    return std::ranges::any_of(listed, [&](Window const& w) { return tabPlace(window.frame, w.frame); });
}

std::vector<std::size_t> foldingMinimizedTabs(std::vector<Listed> const& windows)
{
    std::vector<bool> folded(windows.size(), false);
    for (std::size_t m = 0; m < windows.size(); ++m) {
        auto const& holder = windows[m];
        if (!holder.isMinimized || holder.tabCount <= 1)
            continue;
        // tabCount includes the holder itself, so a count of 3 folds away at most two others.
        auto room = static_cast<std::size_t>(holder.tabCount - 1);
        for (std::size_t i = 0; i < windows.size() && room > 0; ++i) {
            auto const& other = windows[i];
            // A window with several tabs is a holder in its own right and is not folded into
            // another.
            if (i == m || folded[i] || !other.isMinimized || other.tabCount > 1 || !tabPlace(other.frame, holder.frame))
                continue;
            folded[i] = true;
            --room;
        }
    }
    std::vector<std::size_t> remaining;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (!folded[i])
            remaining.push_back(i);
    }
    return remaining;
}

std::vector<std::optional<std::size_t>> pairMinimized(std::vector<std::string> const& dockTitles, std::vector<std::string> const& windowTitles)
{
    std::vector<std::optional<std::size_t>> result;
    std::vector<bool> taken(windowTitles.size(), false);
    for (auto const& title : dockTitles) {
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < windowTitles.size(); ++i) {
            // Two tiles with the same title take two different windows, in list order. A tile
            // without a partner still adds an empty entry, so the result stays parallel to
            // dockTitles.
            if (!taken[i] && platform::sameText(windowTitles[i], title)) {
                found = i;
                taken[i] = true;
                break;
            }
        }
        result.push_back(found);
    }
    return result;
}

}
