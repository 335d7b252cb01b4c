#pragma once

#include "TavraKit/DockRect.hpp"

#include <map>
#include <optional>
#include <vector>

namespace tavras {

// Each full-screen backdrop window keeps the size of its home display; the
// home moves only after the window has stayed at another display a while.
class BackdropHomes {
public:
    static constexpr double movedAfter = 0.5;

    struct Placed {
        int window = 0;
        DockRect frame;
    };

    std::optional<DockRect> home(int window) const;
    // One frame per pair, in order. Any change of the display list forgets
    // every home and every pending move.
    std::vector<DockRect> fitted(std::vector<Placed> const& windows, std::vector<DockRect> const& displays, double now);

    bool operator==(BackdropHomes const&) const = default;

private:
    struct Elsewhere {
        DockRect display;
        double since = 0;
        bool operator==(Elsewhere const&) const = default;
    };
    std::vector<DockRect> m_displays;
    std::map<int, DockRect> m_homes;
    std::map<int, Elsewhere> m_elsewhere;
};

}
