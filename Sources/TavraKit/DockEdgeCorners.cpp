/*
 * Turns the four hot-corner numbers into the room kept free at the two ends of a Dock edge. read
 * asks the source for each corner and keeps just the usable numbers; insets then looks up the two
 * corners that bound the given edge, so a corner read left out counts as having no action.
 */
#include "TavraKit/DockEdgeCorners.hpp"

#include <array>
#include <cmath>
#include <limits>

namespace tavras::DockEdgeCorners {

namespace {

constexpr std::array<char const*, 4> codes { "tl", "tr", "bl", "br" };

double roomAt(Corners const& corners, std::string const& code)
{
    auto const found = corners.find(code);
    return found != corners.end() && found->second > 1 ? room : 0;
}

}

Corners read(Source const& source)
{
    Corners corners;
    if (!source.number)
        return corners;
    for (char const* code : codes) {
        auto const value = source.number(std::string("wvous-") + code + "-corner");
        // A number that no whole number can stand for tells no action.
        if (!value || !std::isfinite(*value))
            continue;
        // Cuts towards zero, so 5.9 becomes 5. The range test must come before the cast, because
        // converting a double that int can't hold is undefined.
        double const whole = std::trunc(*value);
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
            continue;
        corners[code] = static_cast<int>(whole);
    }
    return corners;
}

Insets insets(DockOrientation edge, Corners const& corners)
{
    switch (edge) {
    case DockOrientation::bottom:
        return { roomAt(corners, "bl"), roomAt(corners, "br") };
    case DockOrientation::left:
        return { roomAt(corners, "bl"), roomAt(corners, "tl") };
    case DockOrientation::right:
        return { roomAt(corners, "br"), roomAt(corners, "tr") };
    }
    return {};
}

}
