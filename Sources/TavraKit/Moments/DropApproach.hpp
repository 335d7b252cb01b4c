#pragma once

#include "TavraKit/Moments/DropAnchor.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace tavras::DropApproach {

// From this distance the zone starts to peek.
inline constexpr double reach = 150;
// Within this distance of the target the zone opens.
inline constexpr double opensWithin = 32;
// An open zone stays open while the pointer is this near it.
inline constexpr double keepsOpenWithin = 40;
// The largest share of the way to open a peeking zone travels.
inline constexpr double peekShare = 0.72;

struct Phase {
    enum class Kind { near, away, open };
    Kind kind = Kind::away;
    // Above 0 and at most 1, for `near`.
    double closeness = 0;

    static Phase nearBy(double closeness) { return { Kind::near, closeness }; }
    static Phase away() { return {}; }
    static Phase open() { return { Kind::open, 0 }; }

    bool operator==(Phase const&) const = default;
};

// The anchor of the display under the pointer (its top edge included).
std::optional<std::size_t> anchor(std::vector<DropAnchor> const& anchors, double x, double y);
// 0 inside the rectangle.
double distance(double x, double y, DockRect const& rect);
// A smooth step: 0 at `reach` and beyond, 1 within `opensWithin`.
double closeness(double distance);
Phase phase(double x, double y, DropAnchor const& anchor, DockRect const& zone, bool wasOpen);
// A peeking zone, hanging from the rest frame's top.
DockRect frame(double closeness, DockRect const& rest, DockRect const& open);

}
