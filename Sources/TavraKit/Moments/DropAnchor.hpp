#pragma once

#include "TavraKit/DockRect.hpp"

#include <optional>

namespace tavras {

// Where the drop zone hangs on one display: from the notch, or under the
// menu bar icon on a display without one.
struct DropAnchor {
    // What the pointer approaches.
    DockRect target;
    // The y of the zone's top edge.
    double top = 0;
    std::optional<DockRect> notch;
    DockRect display;

    static DropAnchor fromNotch(DockRect const& notch, DockRect const& display);
    static DropAnchor icon(DockRect const& icon, double barBottom, DockRect const& display);

    double headerHeight() const;
    // The hidden zone: the notch, or a line under the icon.
    DockRect restFrame() const;

    bool operator==(DropAnchor const&) const = default;
};

}
