/*
 * Tells whether a Space slide runs by comparing current window frames with the places expected for
 * them. moved picks out the displaced entries, oneDisplayAtATime takes away fresh ones that span
 * displays, and update turns a set of away indices into a start or stop signal. The set from the
 * last update is the only state kept between calls. SlideCadence::step is separate and stateless:
 * it turns flags into the delay before the next look.
 */
#include "TavraKit/SlideTracker.hpp"

#include <algorithm>
#include <cmath>

namespace tavras {

namespace {

bool validIndex(int index, std::vector<DockRect> const& expected)
{
    return index >= 0 && static_cast<std::size_t>(index) < expected.size();
}

}

std::map<int, DockRect> SlideTracker::moved(std::vector<DockRect> const& expected, std::map<int, DockRect> const& now)
{
    std::map<int, DockRect> result;
    for (auto const& [index, frame] : now) {
        if (!validIndex(index, expected))
            continue;
        auto const& place = expected[static_cast<std::size_t>(index)];
        // The comparison is strict: a shift of exactly 2 on an axis counts as in place, 2.5 as
        // moved. Only the origin is compared, so a pure resize is not a move.
        if (std::abs(frame.minX - place.minX) > tolerance || std::abs(frame.minY - place.minY) > tolerance)
            result.emplace(index, frame);
    }
    return result;
}

std::map<int, DockRect> SlideTracker::oneDisplayAtATime(std::map<int, DockRect> const& moved, std::vector<DockRect> const& expected, std::set<int> const& away)
{
    std::vector<int> fresh;
    for (auto const& [index, frame] : moved) {
        if (!away.contains(index) && validIndex(index, expected))
            fresh.push_back(index);
    }
    if (fresh.empty())
        return moved;
    // The lowest fresh index stands for the display; each fresh window's expected place must
    // overlap it, or the fresh entries are taken as spread over displays.
    auto const& reference = expected[static_cast<std::size_t>(fresh.front())];
    bool const oneDisplay = std::all_of(fresh.begin(), fresh.end(), [&](int index) { return expected[static_cast<std::size_t>(index)].overlaps(reference); });
    if (oneDisplay)
        return moved;
    // Only fresh entries go. Indices already away stay, so a slide under way is not ended by this
    // filter.
    auto result = moved;
    for (int index : fresh)
        result.erase(index);
    return result;
}

bool SlideTracker::handedOver(double from, double to, double displayWidth)
{
    // Exactly half the width is not enough: with a width of 1000, a jump of 500 gives false and
    // 501 gives true, in either direction.
    return std::abs(to - from) > displayWidth / 2;
}

bool SlideTracker::pushedDown(DockRect expected, DockRect now)
{
    return std::abs(now.minX - expected.minX) <= tolerance && now.minY < expected.minY - tolerance;
}

// Signals only the change between an empty and a non-empty set. Going from {1} to {1, 2} stores
// the new set but returns nothing, since the slide was already running.
std::optional<bool> SlideTracker::update(std::set<int> away)
{
    if (away == m_away)
        return std::nullopt;
    bool const wasStill = m_away.empty();
    m_away = std::move(away);
    if (wasStill)
        return true;
    if (m_away.empty())
        return false;
    return std::nullopt;
}

SlideCadence::Step SlideCadence::step(bool sliding, bool parked, bool inputArms, bool eventDriven)
{
    // The slower parked interval applies only while sliding without arming input; input brings
    // back the fast one even when parked.
    if (sliding || inputArms)
        return { true, sliding && parked && !inputArms ? parkedInterval : fastInterval };
    if (eventDriven)
        return { false, std::nullopt };
    return { false, idleInterval };
}

}
