/*
 * Decides, one look at a time, when the strip comes out and goes back. A touch at the top starts a
 * clock in touchedAt; once the delay has passed, bars are searched until one counts as out, and
 * isOut is set. While out, looks wait only for the pointer or the bar to leave. Each answer
 * carries a pace, a due time or, when idle, neither.
 */
#include "TavraKit/MenuBarReveal.hpp"

#include <algorithm>

namespace tavras {

using MenuBarGeometry::PointerReach;

double seconds(MenuBarReveal::Watch watch)
{
    return watch == MenuBarReveal::Watch::everyFrame ? 1.0 / 60 : 0.25;
}

MenuBarReveal::Look MenuBarReveal::look(PointerReach pointer, double now, DockRect const& strip, Rules const& rules, bool rideUnderWay,
    bool barGone, bool keptAway, std::function<std::vector<DockRect>()> const& bars)
{
    if (isOut) {
        if (pointer == PointerReach::away) {
            isOut = false;
            touchedAt = std::nullopt;
            return { true, {}, {}, {}, Watch::fewTimesASecond };
        }
        if (!barGone)
            return { false, {}, {}, {}, Watch::fewTimesASecond };
        isOut = false;
        // Dates the touch ahead: with now 10, leavingSeconds 0.5 and delay 0.2, the next search is
        // due at 10.7 without a new touch at the top.
        touchedAt = rules.ridesLiftedBar && !keptAway ? std::optional<double>(now + rules.leavingSeconds) : std::nullopt;
        return { true, {}, {}, {}, Watch::fewTimesASecond };
    }

    if (pointer == PointerReach::away) {
        touchedAt = std::nullopt;
        return {};
    }
    // Only the first look sets the time; renewing it would keep pushing the due time away.
    if (pointer == PointerReach::top && !touchedAt)
        touchedAt = now;
    if (!touchedAt)
        return {};
    double const due = *touchedAt + rules.delay;
    if (now < due)
        return { false, {}, {}, due, {} };

    // Counted from the touch, so the delay uses up part of fastSeconds.
    Watch const pace = now - *touchedAt >= rules.fastSeconds ? Watch::fewTimesASecond : Watch::everyFrame;
    if (rideUnderWay)
        return { false, {}, {}, {}, pace };

    auto const found = bars();
    if (rules.ridesLiftedBar) {
        if (auto index = MenuBarGeometry::barIndex(found, strip)) {
            double const lift = std::max(found[*index].maxY() - strip.maxY(), 0.0);
            if (lift > 0.5) {
                isOut = true;
                touchedAt = std::nullopt;
                return { true, lift, {}, {}, pace };
            }
        }
    }
    auto const progress = MenuBarGeometry::revealProgress(found, strip);
    if (!progress)
        return { false, {}, {}, {}, pace };
    isOut = true;
    touchedAt = std::nullopt;
    return { true, {}, progress, {}, pace };
}

std::optional<double> MenuBarReveal::nextLook(std::optional<double> pendingAt, std::optional<double> interval, double now)
{
    if (!interval)
        return std::nullopt;
    double const step = now + *interval;
    // With now 10 and interval 0.25, a pending look at 10.1 stays, while one at 10.6 gives way to
    // 10.25.
    if (pendingAt && *pendingAt > now && *pendingAt <= step)
        return pendingAt;
    return step;
}

}
