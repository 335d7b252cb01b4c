#pragma once

#include "TavraKit/DockRect.hpp"

#include <map>
#include <optional>
#include <string>

namespace tavras {

// Eases named rectangles towards where they should be, with an exponential
// approach, until every one has landed.
struct DockGlide {
    using Frames = std::map<std::string, DockRect>;

    static constexpr double timeConstant = 0.04;
    // How close every number of a rectangle must be to count as landed.
    static constexpr double landing = 0.25;

    Frames frames;
    // Present while gliding.
    std::optional<double> lastStep;

    bool isGliding() const { return lastStep.has_value(); }

    // Only when not gliding already.
    void start(Frames from, double now);
    void stop();
    // The rectangles for now; the exact targets once all have landed (and
    // always when not gliding).
    Frames step(Frames const& toward, double now);

    bool operator==(DockGlide const&) const = default;
};

}
