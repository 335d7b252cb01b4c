#pragma once

#include "TavraKit/DockRect.hpp"
#include "TavraKit/MenuBarGeometry.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace tavras {

// Brings a display's tint strip out together with a menu bar that hides
// itself, and back in when it leaves. The app looks at the pace the last
// answer asked for; times are seconds.
struct MenuBarReveal {
    struct Rules {
        // Seconds the pointer rests at the top before the bar can come.
        double delay = 0;
        // The strip also comes out for a bar lifted above its place.
        bool ridesLiftedBar = false;
        // After a due touch, every frame for this long.
        double fastSeconds = 3.0;
        // Added to now for the touch counted after the bar left.
        double leavingSeconds = 0.5;

        static Rules make(double delay, bool ridesLiftedBar) { return { delay, ridesLiftedBar, 3.0, 0.5 }; }
        bool operator==(Rules const&) const = default;
    };

    enum class Watch { everyFrame, fewTimesASecond };

    struct Look {
        bool changed = false;
        std::optional<double> lifted;
        std::optional<double> shown;
        std::optional<double> dueAt;
        std::optional<Watch> watch;

        bool operator==(Look const&) const = default;
    };

    std::optional<double> touchedAt;
    bool isOut = false;

    // `bars` is called at most once, only when the bar must be found.
    Look look(MenuBarGeometry::PointerReach pointer, double now, DockRect const& strip, Rules const& rules, bool rideUnderWay, bool barGone,
        bool keptAway, std::function<std::vector<DockRect>()> const& bars);

    static std::optional<double> nextLook(std::optional<double> pendingAt, std::optional<double> interval, double now);

    bool operator==(MenuBarReveal const&) const = default;
};

double seconds(MenuBarReveal::Watch watch);

}
