/*
 * Matches menu bar windows to a display's strip, tells from the match how far the bar is lifted or
 * revealed, and times the pointer's stay at the top edge. revealProgress() and ride() both start
 * from barIndex(). Nothing is stored here: the caller keeps the touch time and passes it back in
 * with each call.
 */
#include "TavraKit/MenuBarGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace tavras::MenuBarGeometry {

bool isBarHeight(double height)
{
    return height > 4 && height <= tallestBar;
}

std::optional<double> barHeight(double reserved, bool hasMenuBar, double notchHeight, double standardHeight, std::optional<double> drawnHeight)
{
    // A drawn height outside the plausible range is treated as unknown, not clamped.
    std::optional<double> const drawn = drawnHeight && isBarHeight(*drawnHeight) ? drawnHeight : std::nullopt;
    // Reserved space sets the upper limit: 37 reserved and 24 drawn give 24, while 24 reserved and
    // 37 drawn stay at 24.
    if (reserved > 4)
        return drawn ? std::min(*drawn, reserved) : reserved;
    if (!hasMenuBar)
        return std::nullopt;
    return drawn ? *drawn : std::max(notchHeight, standardHeight);
}

std::optional<std::size_t> barIndex(std::vector<DockRect> const& bars, DockRect const& strip)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        auto const& bar = bars[i];
        bool const candidate = std::fabs(bar.minX - strip.minX) <= 2 && std::fabs(bar.width - strip.width) <= 2 && bar.maxY() >= strip.maxY() - 2;
        // Smaller minY means lower, and the "or equal" hands a tie to the later bar.
        if (candidate && (!best || bar.minY <= bars[*best].minY))
            best = i;
    }
    return best;
}

std::optional<double> revealProgress(std::vector<DockRect> const& bars, DockRect const& strip)
{
    auto const index = barIndex(bars, strip);
    if (!index || !(strip.height > 0))
        return std::nullopt;
    // For a strip from 876 to 900 and a bar whose bottom is at 888, 12 of 24 points show, which
    // gives 0.5. A bar still above the strip gives zero or less.
    double const shown = strip.maxY() - bars[*index].minY;
    if (shown <= 0.5)
        return std::nullopt;
    return std::min(shown / strip.height, 1.0);
}

Ride ride(std::vector<DockRect> const& bars, DockRect const& strip, bool comingDown, std::optional<double> reach)
{
    auto const index = barIndex(bars, strip);
    if (!index)
        return Ride::gone();
    double const lift = std::max(bars[*index].maxY() - strip.maxY(), 0.0);
    // On the way down a matched bar is never gone, however high it sits. On the way up it is gone
    // once its lift reaches the limit, which is at least the strip's height.
    if (comingDown)
        return lift <= 0.5 ? Ride::down() : Ride::lifted(lift);
    double const limit = std::max(reach.value_or(strip.height), strip.height);
    return lift >= limit ? Ride::gone() : Ride::lifted(lift);
}

double snapped(double value, double scale)
{
    // At scale 2, 10.3 becomes 20.6, then 21, then 10.5. Without a usable scale it rounds to whole
    // points.
    if (scale > 0)
        return std::round(value * scale) / scale;
    return std::round(value);
}

std::vector<std::size_t> indices(std::vector<DockRect> const& rects, std::vector<DockRect> const& owners)
{
    std::vector<std::size_t> result;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        auto const& r = rects[i];
        bool const owned = std::any_of(owners.begin(), owners.end(), [&](DockRect const& o) {
            return std::fabs(o.maxY() - r.maxY()) <= 2 && r.minX >= o.minX - 2 && r.maxX() <= o.maxX() + 2;
        });
        if (!owned)
            result.push_back(i);
    }
    return result;
}

PointerReach pointerReach(double x, double y, DockRect const& strip, double reach)
{
    double const top = strip.maxY();
    if (x < strip.minX || x > strip.maxX() || y > top + 1 || y < top - reach)
        return PointerReach::away;
    return y >= top - 2 ? PointerReach::top : PointerReach::near;
}

std::optional<double> touchedAt(std::optional<double> previous, PointerReach pointer, double now)
{
    // Only the top starts a touch, and staying there keeps the first time, so the delay runs from
    // arrival. Being near keeps a running touch but starts none; leaving ends it.
    switch (pointer) {
    case PointerReach::top:
        return previous.value_or(now);
    case PointerReach::near:
        return previous;
    case PointerReach::away:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> touchAfterHide(PointerReach pointer, bool keptAway, double now, double leavingSeconds)
{
    if (pointer == PointerReach::away || keptAway)
        return std::nullopt;
    // The touch is dated ahead so that touchIsDue() waits longer: at 10 with 0.5 for leaving and a
    // delay of 0.25, it is due at 10.75.
    return now + leavingSeconds;
}

bool touchIsDue(double touchedAt, double delay, double now)
{
    return now >= touchedAt + delay;
}

}
