/*
 * Holds the tests that decide whether closing a window may quit its app: which app it is, how long
 * ago the close click was, and which windows still count. No test changes any state. The window
 * tests build on each other: countsAsWindowElsewhere first applies countsAsOpenWindow, then looks
 * at the displays, and last uses isNeverPlaced to drop windows that merely sit in the corner.
 */
#include "TavraKit/Tools/QuitOnCloseRule.hpp"

#include "Platform/Text.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::QuitOnCloseRule {

namespace {

using Bounds = ServerWindow::Bounds;

// Spaces and tabs only, not other white space.
bool isBlank(std::string_view title)
{
    return title.find_first_not_of(" \t") == std::string_view::npos;
}

// The comparisons are strict, so rectangles that only share an edge do not intersect: x from 0 to
// 100 and x from 100 to 200 give false.
bool intersects(Bounds const& a, Bounds const& b)
{
    // Standardised first, as rectangles with a negative size are.
    auto lo = [](double origin, double size) { return std::fmin(origin, origin + size); };
    auto hi = [](double origin, double size) { return std::fmax(origin, origin + size); };
    // A rectangle of no width lying inside another would pass the comparisons below, so empty ones
    // are ruled out first.
    if (a.width == 0 || a.height == 0 || b.width == 0 || b.height == 0)
        return false;
    return lo(a.x, a.width) < hi(b.x, b.width) && lo(b.x, b.width) < hi(a.x, a.width) && lo(a.y, a.height) < hi(b.y, b.height)
        && lo(b.y, b.height) < hi(a.y, a.height);
}

}

std::set<std::string, std::less<>> const& neverQuit()
{
    // mayQuit lower-cases an id before looking it up here, so an entry with a capital letter would
    // never match.
    static std::set<std::string, std::less<>> const ids { "com.apple.finder", "com.apple.loginwindow", "com.apple.dock", "com.apple.systemuiserver",
        "com.apple.controlcenter" };
    return ids;
}

// Every check can only refuse. An app without a bundle id is refused at once, since it could not
// be compared with the lists or with this app's own id.
bool mayQuit(std::optional<std::string_view> bundleID, bool isRegularApp, std::optional<std::string_view> ownBundleID, std::vector<KeptApp> const& keepRunning)
{
    if (!bundleID || bundleID->empty() || !isRegularApp)
        return false;
    if (neverQuit().contains(platform::lowercased(*bundleID)))
        return false;
    if (ownBundleID && platform::equalsIgnoringCase(*ownBundleID, *bundleID))
        return false;
    return std::ranges::none_of(keepRunning, [&](KeptApp const& app) { return platform::equalsIgnoringCase(app.bundleID, *bundleID); });
}

bool closeClickCounts(double secondsAgo)
{
    return secondsAgo >= 0 && secondsAgo <= closeClickSeconds;
}

bool countsAsOpenWindow(int layer, double alpha, double width, double height, std::optional<std::string_view> title)
{
    // A missing title is accepted, while one that is present but blank is not. The size limits are
    // inclusive: 100 by 60 counts.
    return layer == 0 && alpha > 0 && width >= 100 && height >= 60 && (!title || !isBlank(*title));
}

bool countsAsWindowElsewhere(ServerWindow const& window, std::vector<Bounds> const& displays)
{
    auto const& b = window.bounds;
    if (!countsAsOpenWindow(window.layer, window.alpha, b.width, b.height, window.title))
        return false;
    // An on-screen window counts wherever it stands; the corner test below is for off-screen ones
    // only.
    if (window.isOnScreen)
        return true;
    if (std::ranges::none_of(displays, [&](Bounds const& display) { return intersects(display, b); }))
        return false;
    return !isNeverPlaced(b, displays);
}

bool isNeverPlaced(Bounds const& rect, std::vector<Bounds> const& displays)
{
    // The main display is the one whose origin is 0, 0. If none is listed, no window is taken as
    // unplaced.
    auto const main = std::ranges::find_if(displays, [](Bounds const& d) { return d.x == 0 && d.y == 0; });
    if (main == displays.end())
        return false;
    auto within = [](double a, double b) { return std::fabs(a - b) <= 1; };
    double const left = std::fmin(rect.x, rect.x + rect.width);
    // y grows downwards, so the bottom edge is the larger value.
    double const bottom = std::fmax(rect.y, rect.y + rect.height);
    double const top = std::fmin(rect.y, rect.y + rect.height);
    double const displayLeft = std::fmin(main->x, main->x + main->width);
    double const displayBottom = std::fmax(main->y, main->y + main->height);
    double const displayTop = std::fmin(main->y, main->y + main->height);
    // On a 1440 by 900 display, a window 600 high at x 0, y 300 ends at 900 and starts 300 down,
    // so it is never placed. One 870 high at y 30 also touches the corner but starts only 30 down,
    // so it is not.
    if (within(left, displayLeft) && within(bottom, displayBottom))
        return top - displayTop > 50;
    return false;
}

}
