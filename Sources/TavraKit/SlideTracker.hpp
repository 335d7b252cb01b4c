#pragma once

#include "TavraKit/DockRect.hpp"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace tavras {

// Learns from windows whose places are known whether a Space slide runs:
// the indices of expected frames now away from their place.
class SlideTracker {
public:
    static constexpr double tolerance = 2;

    std::set<int> const& away() const { return m_away; }
    bool isSliding() const { return !m_away.empty(); }

    // Entries whose origin moved by more than the tolerance; indices outside
    // the expected list are dropped.
    static std::map<int, DockRect> moved(std::vector<DockRect> const& expected, std::map<int, DockRect> const& now);
    // Newly moved entries on more than one display are not a slide (a slide
    // moves one display at a time), so they are left out.
    static std::map<int, DockRect> oneDisplayAtATime(std::map<int, DockRect> const& moved, std::vector<DockRect> const& expected, std::set<int> const& away);
    static bool handedOver(double from, double to, double displayWidth);
    static bool pushedDown(DockRect expected, DockRect now);

    // True when sliding started, false when it stopped.
    std::optional<bool> update(std::set<int> away);

    bool operator==(SlideTracker const&) const = default;

private:
    std::set<int> m_away;
};

// Whether the next step reads the screen, and how long until it; no
// interval means waiting for the next input event.
namespace SlideCadence {

inline constexpr double fastInterval = 1.0 / 60;
inline constexpr double idleInterval = 0.05;
inline constexpr double parkedInterval = 0.1;
inline constexpr int parkedAfter = 6;

struct Step {
    bool look = false;
    std::optional<double> next;
    bool operator==(Step const&) const = default;
};

Step step(bool sliding, bool parked, bool inputArms, bool eventDriven);

}

}
