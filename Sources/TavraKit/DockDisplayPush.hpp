#pragma once

#include <optional>

namespace tavras {

// When the own Dock moves to the display whose Dock edge the pointer pushes
// against: the pointer pushes on outwards far enough, or rests there long enough.
struct DockDisplayPush {
    // Outward push that moves the Dock, in points.
    static constexpr double distance = 30;
    // A longer gap between pushes starts the count again.
    static constexpr double pause = 0.25;
    // Pushes closer than this to a seam between displays do not count.
    static constexpr double seamRoom = 40;
    // No new move this soon after a move.
    static constexpr double settle = 1;
    // Rest at the edge that moves the Dock.
    static constexpr double dwell = 0.4;
    // Wandering along the edge that restarts the rest.
    static constexpr double restSlop = 8;

    double pushed = 0;
    std::optional<double> lastPush;
    std::optional<double> movedAt;
    std::optional<double> restSince;
    double wandered = 0;

    // Forgets the push and the rest; the last move stays.
    void reset();
    void arrive(double now);
    // May be negative once the rest is long enough.
    std::optional<double> restLeft(double now) const;
    // true: move the Dock to this display now.
    bool rested(std::optional<double> fromSeam, double now);
    bool push(double outward, double along, std::optional<double> fromSeam, double now);

    bool operator==(DockDisplayPush const&) const = default;

private:
    bool settling(double now) const { return movedAt && now - *movedAt < settle; }
    bool nearSeam(std::optional<double> fromSeam) const { return fromSeam && *fromSeam < seamRoom; }
};

}
