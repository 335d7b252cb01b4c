#pragma once

#include <optional>

namespace tavras {

// Smooths the lift read each frame so the strip rides with a sliding menu
// bar, a frame ahead in the direction it moves, instead of a frame behind.
class MenuBarRideTiming {
public:
    // The frames by which a read lift lags the picture.
    static constexpr int readLagFrames = 1;

    // The lift to draw for a lift `read` at frame time `shownAt`.
    double lift(double read, double shownAt, double frameSeconds, bool comingDown, double scale);

    bool operator==(MenuBarRideTiming const&) const = default;

private:
    std::optional<double> lastLift_;
    std::optional<double> lastShownAt_;
    std::optional<double> lastShown_;
};

}
