#pragma once

#include "TavraKit/DockRect.hpp"

#include <cstddef>
#include <optional>
#include <vector>

// Finding the menu bar's windows behind a display's tint strip, and how far a
// bar that hides itself has come down; y up.
namespace tavras::MenuBarGeometry {

inline constexpr double tallestBar = 64;

struct Ride {
    enum class Kind { lifted, down, gone };
    Kind kind = Kind::gone;
    // Points above the resting place, for `lifted`.
    double lift = 0;

    static Ride lifted(double lift) { return { Kind::lifted, lift }; }
    static Ride down() { return { Kind::down, 0 }; }
    static Ride gone() { return { Kind::gone, 0 }; }

    bool operator==(Ride const&) const = default;
};

enum class PointerReach { top, near, away };

bool isBarHeight(double height);
std::optional<double> barHeight(double reserved, bool hasMenuBar, double notchHeight, double standardHeight, std::optional<double> drawnHeight);
// The lowest bar lined up with the strip whose top reaches the strip's top;
// the later one on a tie.
std::optional<std::size_t> barIndex(std::vector<DockRect> const& bars, DockRect const& strip);
// How far the strip's bar has come down into it, a share; nothing within half a point.
std::optional<double> revealProgress(std::vector<DockRect> const& bars, DockRect const& strip);
Ride ride(std::vector<DockRect> const& bars, DockRect const& strip, bool comingDown, std::optional<double> reach);
// On whole device pixels.
double snapped(double value, double scale);
// The rectangles of `rects` that none of `owners` holds at the same top edge.
std::vector<std::size_t> indices(std::vector<DockRect> const& rects, std::vector<DockRect> const& owners);
PointerReach pointerReach(double x, double y, DockRect const& strip, double reach);
std::optional<double> touchedAt(std::optional<double> previous, PointerReach pointer, double now);
std::optional<double> touchAfterHide(PointerReach pointer, bool keptAway, double now, double leavingSeconds);
bool touchIsDue(double touchedAt, double delay, double now);

}
