/*
 * Builds the line art of a crystal as paths about the origin, scaled by a reach. The arm takes its
 * twigs from a table for each design and draws them in mirrored pairs along the spoke; the centre
 * hexagon exists for two of the designs.
 */
#include "TavraRender/CrystalDesign.hpp"

#include <numbers>
#include <span>
#include <utility>

namespace tavras::CrystalDesigns {

using platform::Path;

namespace {

    // (position, length) along the spoke, as fractions of the reach.
    std::span<std::pair<double, double> const> branches(CrystalDesign design)
    {
        static constexpr std::pair<double, double> dendrite[] { { 0.32, 0.30 }, { 0.55, 0.26 }, { 0.76, 0.16 } };
        static constexpr std::pair<double, double> plate[] { { 0.68, 0.22 } };
        static constexpr std::pair<double, double> fern[] { { 0.30, 0.20 }, { 0.48, 0.22 }, { 0.66, 0.17 }, { 0.82, 0.10 } };
        static constexpr std::pair<double, double> star[] { { 0.82, 0.14 } };
        switch (design) {
        case CrystalDesign::dendrite: return dendrite;
        case CrystalDesign::plate: return plate;
        case CrystalDesign::fern: return fern;
        case CrystalDesign::star: return star;
        }
        return {};
    }

}

Path arm(CrystalDesign design, double reach)
{
    Path path;
    // The hexagon of this design has a flat side facing +x at 0.34 * cos 30°, about 0.294 of the
    // reach, so the spoke begins just outside it.
    path.moveTo({ design == CrystalDesign::plate ? 0.3 * reach : 0, 0 });
    path.lineTo({ reach, 0 });
    for (auto [position, length] : branches(design)) {
        double const x = position * reach;
        for (double side : { -1.0, 1.0 }) {
            path.moveTo({ x, 0 });
            // The factors are the cosine and sine of 60°. With a reach of 10, the first dendrite
            // twigs run from (3.2, 0) to about (4.7, ±2.6).
            path.lineTo({ x + (0.5 * length * reach), side * 0.8660254 * length * reach });
        }
    }
    return path;
}

std::optional<Path> plate(CrystalDesign design, double reach)
{
    double radius = 0;
    if (design == CrystalDesign::plate)
        radius = 0.34 * reach;
    else if (design == CrystalDesign::star)
        radius = 0.18 * reach;
    else
        return std::nullopt;
    Path path;
    for (int k = 0; k < 6; ++k) {
        double const angle = (30.0 + (60.0 * k)) * std::numbers::pi / 180.0;
        platform::Point const corner { radius * std::cos(angle), radius * std::sin(angle) };
        if (k == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

}
