/*
 * Judges full-screen backdrops purely by comparing rectangles with display frames; no state is
 * kept between calls. A backdrop may sit exactly on a display, be shifted sideways near one by a
 * slide, or be parked far from all of them. resolved() first has placingParked() replace parked
 * backdrops with positions worked out from the displays, then adds displays whose full-screen app
 * has no backdrop in the list. The other public functions each answer one question about a given
 * list, using the same small geometry tests.
 */
#include "TavraKit/FullScreenBackdrops.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavras::FullScreenBackdrops {

namespace {

bool within1(double a, double b)
{
    return std::abs(a - b) < 1;
}

bool sameSize(DockRect const& a, DockRect const& b)
{
    return a.width == b.width && a.height == b.height;
}

bool sitsOn(DockRect const& frame, DockRect const& display)
{
    return frame == display;
}

bool sitsOnAny(DockRect const& frame, std::vector<DockRect> const& displays)
{
    return std::any_of(displays.begin(), displays.end(), [&](DockRect const& d) { return sitsOn(frame, d); });
}

bool displaySized(DockRect const& frame, std::vector<DockRect> const& displays)
{
    return std::any_of(displays.begin(), displays.end(), [&](DockRect const& d) { return sameSize(frame, d); });
}

// True for a frame with a display's size that matches no display's position exactly, so both
// sliding and parked backdrops qualify.
bool displaced(DockRect const& frame, std::vector<DockRect> const& displays)
{
    return displaySized(frame, displays) && !sitsOnAny(frame, displays);
}

// The sideways reach is one display width plus 128: for a 1440 wide display at 0, a backdrop at
// 1500 is near and one at 1600 is not. The vertical position has to agree, because only horizontal
// movement counts as a slide.
bool isNear(DockRect const& frame, DockRect const& display)
{
    return sameSize(frame, display) && within1(frame.minY, display.minY) && std::abs(frame.minX - display.minX) <= display.width + 128;
}

bool bigEnough(DockRect const& frame)
{
    return frame.width >= smallestDisplaySide && frame.height >= smallestDisplaySide;
}

bool contains(std::vector<DockRect> const& list, DockRect const& frame)
{
    return std::find(list.begin(), list.end(), frame) != list.end();
}

// A parked backdrop tells by its size which displays it could belong to, but not which one it is.
// The display is found by elimination, one size at a time.
std::vector<DockRect> placingParked(std::vector<DockRect> const& backdrops, std::vector<DockRect> const& displays,
    std::optional<std::vector<DockRect>> const& desktops)
{
    std::vector<DockRect> parked, others;
    for (auto const& backdrop : backdrops)
        (isParked(backdrop, displays) ? parked : others).push_back(backdrop);
    if (parked.empty())
        return backdrops;
    auto result = others;
    // One sample per distinct size, so equal-sized parked backdrops are placed together and not
    // once each.
    std::vector<DockRect> sizes;
    for (auto const& backdrop : parked) {
        if (!std::any_of(sizes.begin(), sizes.end(), [&](DockRect const& s) { return sameSize(s, backdrop); }))
            sizes.push_back(backdrop);
    }
    for (auto const& size : sizes) {
        auto const count = static_cast<std::size_t>(std::count_if(parked.begin(), parked.end(), [&](DockRect const& p) { return sameSize(p, size); }));
        std::vector<DockRect> free;
        for (auto const& d : displays) {
            if (!sameSize(d, size) || sitsOnAny(d, others))
                continue;
            // A backdrop already sliding beside this display accounts for it, so a parked one must
            // not claim it too.
            bool const slidNear = std::any_of(others.begin(), others.end(), [&](DockRect const& o) { return !sitsOnAny(o, displays) && isNear(o, d); });
            // A desktop window over the display means it shows a desktop, not a full-screen Space.
            bool const covered = desktops && std::any_of(desktops->begin(), desktops->end(), [&](DockRect const& w) { return w.overlaps(d); });
            if (!slidNear && !covered)
                free.push_back(d);
        }
        std::vector<DockRect> appended;
        // Free displays are filled only when the choice is clear. One parked backdrop with two
        // free displays fills neither. With desktops known, having fewer free displays than
        // backdrops is also clear, and the shortfall is handled below.
        if (free.size() == count || (desktops && free.size() < count))
            appended = free;
        result.insert(result.end(), appended.begin(), appended.end());
        if (desktops && appended.size() < count) {
            for (auto const& d : displays) {
                if (!sameSize(d, size) || sitsOnAny(d, others) || contains(appended, d))
                    continue;
                // Half-way through a slide: put it where the slide leaves it.
                result.push_back({ d.minX + d.width / 2, d.minY, d.width, d.height });
                break;
            }
        }
    }
    return result;
}

}

// With slideOver false, one displaced backdrop makes the whole answer absent. With it true, such
// backdrops simply match no display.
std::optional<std::vector<DockRect>> displays(std::vector<DockRect> const& backdrops, std::vector<DockRect> const& displayList, bool slideOver)
{
    if (!slideOver && std::any_of(backdrops.begin(), backdrops.end(), [&](DockRect const& b) { return displaced(b, displayList); }))
        return std::nullopt;
    std::vector<DockRect> result;
    for (auto const& d : displayList) {
        bool const shows = std::any_of(backdrops.begin(), backdrops.end(), [&](DockRect const& b) {
            if (sitsOn(b, d))
                return true;
            // A backdrop that is not display-sized still counts when its left edge and maxY agree
            // with the display, so one cut short at the minY end is recognised.
            return bigEnough(b) && !displaySized(b, displayList) && within1(b.minX, d.minX) && within1(b.maxY(), d.maxY());
        });
        // Displays with identical frames are reported once.
        if (shows && !contains(result, d))
            result.push_back(d);
    }
    return result;
}

// Gives backdrops of an unusual size the size of the closest display in reach, so the exact size
// tests elsewhere can match them. minX is kept, which preserves how far a slide has moved. The
// result has one frame per input, in the same order.
std::vector<DockRect> fittedToDisplays(std::vector<DockRect> const& frames, std::vector<DockRect> const& displays)
{
    std::vector<DockRect> result;
    for (auto const& r : frames) {
        if (!bigEnough(r) || displaySized(r, displays)) {
            result.push_back(r);
            continue;
        }
        DockRect const* best = nullptr;
        for (auto const& d : displays) {
            if (!within1(d.minY, r.minY) || std::abs(d.minX - r.minX) > d.width + 128)
                continue;
            // The strict comparison keeps the earlier display when two are equally far.
            if (!best || std::abs(d.minX - r.minX) < std::abs(best->minX - r.minX))
                best = &d;
        }
        result.push_back(best ? DockRect { r.minX, best->minY, best->width, best->height } : r);
    }
    return result;
}

// Distance is not checked, so a parked backdrop of the same size also counts as sliding.
bool isSliding(std::vector<DockRect> const& backdrops, std::vector<DockRect> const& displays, DockRect onto)
{
    return std::any_of(backdrops.begin(), backdrops.end(), [&](DockRect const& b) { return !sitsOnAny(b, displays) && sameSize(b, onto); });
}

// A backdrop away from every display marks all displays of its size: with two equal displays and
// one such backdrop, both are returned.
std::vector<DockRect> fullScreenOrSliding(std::vector<DockRect> const& backdrops, std::vector<DockRect> const& displays)
{
    std::vector<DockRect> result;
    for (auto const& d : displays) {
        bool const found = std::any_of(backdrops.begin(), backdrops.end(), [&](DockRect const& b) {
            return sitsOn(b, d) || (sameSize(b, d) && !sitsOnAny(b, displays));
        });
        if (found)
            result.push_back(d);
    }
    return result;
}

bool isParked(DockRect frame, std::vector<DockRect> const& among)
{
    if (!displaySized(frame, among))
        return false;
    return !std::any_of(among.begin(), among.end(), [&](DockRect const& d) { return isNear(frame, d); });
}

// Projects the backdrops level with the display onto its width and looks for an uncovered stretch
// wider than the margin. With no such backdrop the desktop shows.
bool desktopShows(std::vector<DockRect> const& backdrops, DockRect on, double tolerance)
{
    std::vector<std::pair<double, double>> spans;
    for (auto const& b : backdrops) {
        if (!sameSize(b, on) || !within1(b.minY, on.minY))
            continue;
        double const start = std::max(b.minX, on.minX);
        double const end = std::min(b.maxX(), on.maxX());
        if (end > start)
            spans.emplace_back(start, end);
    }
    if (spans.empty())
        return true;
    std::stable_sort(spans.begin(), spans.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    // The margin is at least 96 and grows with the display: 1440 wide gives 96, 2560 wide gives
    // 153.6. A larger tolerance widens it further.
    double const margin = std::max({ tolerance, 96.0, 0.06 * on.width });
    // All spans come from backdrops of equal width, so the one that starts last also reaches
    // furthest right.
    if (spans.front().first > on.minX + margin || spans.back().second < on.maxX() - margin)
        return true;
    if (spans.size() == 1)
        return false;
    double furthest = spans.front().second;
    // Two backdrops covering 0 to 700 and 764 to 1440 leave a gap of 64, which is within the
    // margin and counts as the seam between them.
    for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].first > furthest + margin)
            return true;
        furthest = std::max(furthest, spans[i].second);
    }
    return false;
}

std::vector<DockRect> resolved(std::vector<DockRect> const& backdrops, std::vector<DockRect> const& displays,
    std::optional<std::vector<DockRect>> const& desktops, std::vector<DockRect> const& appWindows)
{
    auto list = placingParked(backdrops, displays, desktops);
    // Without desktop information a missing backdrop cannot be told from a visible desktop, so app
    // windows are not consulted.
    if (!desktops)
        return list;
    for (auto const& d : displays) {
        if (std::any_of(list.begin(), list.end(), [&](DockRect const& f) { return sitsOn(f, d); }))
            continue;
        bool const slide = std::any_of(list.begin(), list.end(), [&](DockRect const& f) { return !sitsOnAny(f, displays) && isNear(f, d); });
        bool const desktopOver = std::any_of(desktops->begin(), desktops->end(), [&](DockRect const& w) { return w.overlaps(d); });
        // Height is left out of the match, so an app window shorter than the display still counts.
        auto const app = std::find_if(appWindows.begin(), appWindows.end(), [&](DockRect const& w) {
            return within1(w.minX, d.minX) && within1(w.minY, d.minY) && w.width == d.width;
        });
        // A full-screen app whose own backdrop is not visible.
        if (app != appWindows.end() && !slide && !desktopOver)
            list.push_back(d);
    }
    return list;
}

}
