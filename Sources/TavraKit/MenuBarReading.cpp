/*
 * Decides whether the strips must be rebuilt for a new reading, and what to remember when they
 * need not be. needed() compares the shown reading with the new one. The result of carried() is
 * meant to be the shown reading next time: it holds the last desktop heights, so a display that
 * leaves full screen is compared with its height from before.
 */
#include "TavraKit/MenuBarReading.hpp"

#include <cmath>

namespace tavras {

MenuBarReading MenuBarReading::make(std::vector<double> heights, std::vector<bool> fullScreen, bool hidesItself, MenuBarSettings settings,
    std::vector<std::vector<double>> strips, std::optional<std::vector<bool>> fullScreenSeen)
{
    // Copied before the next line moves fullScreen away.
    auto seen = fullScreenSeen.value_or(fullScreen);
    return { std::move(heights), std::move(fullScreen), hidesItself, std::move(settings), std::move(strips), std::move(seen), {} };
}

std::vector<std::optional<double>> MenuBarReading::desktopHeights() const
{
    std::vector<std::optional<double>> result;
    result.reserve(heights.size());
    for (std::size_t i = 0; i < heights.size(); ++i) {
        if (!fullScreen[i])
            result.emplace_back(heights[i]);
        else
            result.push_back(i < keptDesktopHeights.size() ? keptDesktopHeights[i] : std::nullopt);
    }
    return result;
}

bool MenuBarRebuild::needed(MenuBarReading const& shown, MenuBarReading const& now)
{
    auto const count = now.heights.size();
    if (shown.heights.size() != count || shown.fullScreen.size() != count || now.fullScreen.size() != count)
        return true;
    if (shown.settings != now.settings || shown.strips != now.strips)
        return true;
    // A desktop height that is not known forces no rebuild, and a known one may drift by half a
    // point: 24 to 24.5 passes, 24 to 25 does not.
    auto const shownDesktop = shown.desktopHeights();
    for (std::size_t i = 0; i < count; ++i) {
        // A display in full screen asks for a rebuild only if it has not been seen that way since
        // the strips were built.
        if (now.fullScreen[i]) {
            if (i >= shown.fullScreenSeen.size() || !shown.fullScreenSeen[i])
                return true;
        } else if (shownDesktop[i] && std::fabs(*shownDesktop[i] - now.heights[i]) > 0.5) {
            return true;
        }
    }
    // While the main display is in full screen, or was in the shown reading, a change of
    // hidesItself does not count.
    if (count > 0 && (shown.fullScreen[0] || now.fullScreen[0]))
        return false;
    return shown.hidesItself != now.hidesItself;
}

MenuBarReading MenuBarRebuild::carried(MenuBarReading const& shown, MenuBarReading const& now)
{
    // Past this point needed() has confirmed that the counts match, which the indexing of
    // shownDesktop below relies on.
    if (needed(shown, now))
        return now;
    auto result = now;
    auto const shownDesktop = shown.desktopHeights();
    auto const count = now.heights.size();
    result.fullScreenSeen.assign(count, false);
    result.keptDesktopHeights.assign(count, std::nullopt);
    for (std::size_t i = 0; i < count; ++i) {
        result.fullScreenSeen[i] = now.fullScreen[i] || (i < shown.fullScreenSeen.size() && shown.fullScreenSeen[i]);
        result.keptDesktopHeights[i] = now.fullScreen[i] ? shownDesktop[i] : std::optional<double>(now.heights[i]);
    }
    // needed() passed over hidesItself in this case, so the value the strips were built with is
    // kept.
    if (count > 0 && now.fullScreen[0])
        result.hidesItself = shown.hidesItself;
    return result;
}

}
