/*
 * Computes where garland ornaments hang around the Dock's glass. drape builds the outline, takes
 * the stretches for the placement and cuts each into swags; Drape::spots then spreads ornaments
 * over one swag, using Outline::point for the position and normal. Everything along the outline is
 * measured by one arc-length parameter, which starts in the middle of the left side and may be
 * negative. margins gives the extra room around the glass separately.
 */
#include "TavraKit/DockGarland.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tavras::DockGarland {

namespace {

constexpr double pi = std::numbers::pi;

// The lengths of one walk around: a quarter arc, a top or bottom straight, half a side.
struct Walk {
    double q;
    double f;
    double g;
};

Walk walkOf(Outline const& o)
{
    // Only the arcs grow with the offset; the straights keep their length. For glass of 400 by 80,
    // radius 20 and offset 10, q is about 47.1, f is 360 and g is 20, so the perimeter is about
    // 988.5.
    return { pi * (o.radius + o.offset) / 2, o.glass.width - (2 * o.radius), (o.glass.height / 2) - o.radius };
}

}

double Outline::perimeter() const
{
    auto const [q, f, g] = walkOf(*this);
    return (4 * q) + (2 * f) + (4 * g);
}

Pin Outline::point(double at) const
{
    auto const [q, f, g] = walkOf(*this);
    double const P = perimeter();
    // fmod keeps the sign of its input, so a negative parameter, as stretches returns for wrapped
    // and sides, is shifted up by one round.
    double s = P > 0 ? std::fmod(at, P) : 0;
    if (s < 0)
        s += P;
    double const minX = glass.minX, minY = glass.minY, maxX = glass.maxX(), maxY = glass.maxY();
    double const r = radius, o = offset, R = r + o;
    struct Piece {
        double length;
        bool corner;
        // Straight: start and direction; corner: centre and start angle.
        double x, y, dx, dy;
        double angle;
        double outX, outY;
    };
    // The pieces in walking order: up the left side, along the top, down the right, back along the
    // bottom. The left side appears as two halves because the walk starts in its middle. Their
    // lengths must add up to perimeter.
    std::array<Piece, 9> const pieces { {
        { g, false, minX - o, minY + (glass.height / 2), 0, 1, 0, -1, 0 },
        { q, true, minX + r, maxY - r, 0, 0, pi, 0, 0 },
        { f, false, minX + r, maxY + o, 1, 0, 0, 0, 1 },
        { q, true, maxX - r, maxY - r, 0, 0, pi / 2, 0, 0 },
        { 2 * g, false, maxX + o, maxY - r, 0, -1, 0, 1, 0 },
        { q, true, maxX - r, minY + r, 0, 0, 0, 0, 0 },
        { f, false, maxX - r, minY - o, -1, 0, 0, 0, -1 },
        { q, true, minX + r, minY + r, 0, 0, -pi / 2, 0, 0 },
        { g, false, minX - o, minY + r, 0, 1, 0, -1, 0 },
    } };
    for (auto const& piece : pieces) {
        if (s <= piece.length) {
            if (!piece.corner)
                return { piece.x + (s * piece.dx), piece.y + (s * piece.dy), piece.outX, piece.outY };
            // The angle falls along the arc, which makes the walk clockwise: the first corner runs
            // from pi to pi / 2. The test avoids dividing by zero when the offset cancels the
            // radius.
            double const theta = q > 0 ? piece.angle - ((s / q) * pi / 2) : piece.angle;
            return { piece.x + (R * std::cos(theta)), piece.y + (R * std::sin(theta)), std::cos(theta), std::sin(theta) };
        }
        s -= piece.length;
    }
    // Reached if rounding leaves a remainder after the last piece; the walk is then back at its
    // start.
    return { minX - o, minY + (glass.height / 2), -1, 0 };
}

std::vector<Range> Outline::stretches(Placement placement) const
{
    auto const [q, f, g] = walkOf(*this);
    switch (placement) {
    case Placement::top:
        // Corner to corner, each taken at the middle of its arc. With q 47.1, f 360 and g 20 this
        // runs from about 43.6 to 450.7.
        return { { g + (q / 2), g + q + f + (q / 2) } };
    case Placement::over:
        return {};
    case Placement::wrapped:
        return { { -(g + (q / 2)), (3 * g) + (2 * q) + f + (q / 2) } };
    case Placement::sides:
        return { { -(g + (q / 2)), g + (q / 2) }, { g + q + f + (q / 2), (3 * g) + (2 * q) + f + (q / 2) } };
    case Placement::bottom:
        return { { (3 * g) + (2 * q) + f + (q / 2), (3 * g) + (3 * q) + (2 * f) + (q / 2) } };
    case Placement::corners: {
        // How far each garland reaches along the top: for height 80 and f 360 it is the smaller of
        // 128 and 72. The share of f keeps the two from meeting.
        double const k = std::min(1.6 * glass.height, 0.2 * f);
        return { { 0, g + q + k }, { g + q + f - k, (2 * g) + (2 * q) + f } };
    }
    }
    return {};
}

namespace {

// round((length) / step) with halves away from zero; one when below two.
int countOf(double length, double step)
{
    double const n = std::round(length / step);
    return n < 2 ? 1 : static_cast<int>(n);
}

}

std::vector<Range> Outline::swags(Range along, double spacing) const
{
    double const length = along.upper - along.lower;
    int const count = countOf(length, spacing);
    std::vector<Range> result;
    result.reserve(static_cast<std::size_t>(count));
    // Swags share their ends and fill the range exactly, so the real length differs from the
    // spacing: 407 at spacing 128 gives 3 swags of about 135.7.
    for (int i = 0; i < count; ++i)
        result.push_back({ along.lower + (i * length / count), along.lower + ((i + 1) * length / count) });
    return result;
}

Spot Drape::spot(Range swag, double u) const
{
    double const L = swag.upper - swag.lower;
    double const s = swag.lower + (L * u);
    auto const pin = outline.point(s);
    double const dx = fall * -pin.outX, dy = fall * -pin.outY;
    // A parabola: zero at both ends of the swag and the full sag at u = 0.5.
    double const depth = 4 * sag * u * (1 - u);
    double const turn = std::atan2(dx, -dy);
    // The change of depth per unit of arc length. Added to the walking direction it gives the
    // string's tangent; an empty swag counts as flat.
    double const k = L > 0 ? (1 - (2 * u)) * 4 * sag / L : 0;
    double const tx = pin.outY + (k * dx), ty = -pin.outX + (k * dy);
    // Folding through tan and atan makes opposite directions equal. Along the bottom the walk goes
    // left, an angle of pi, yet a level string still gets slant 0.
    double const slant = std::atan(std::tan(std::atan2(ty, tx) - turn));
    return { pin.x + (depth * dx), pin.y + (depth * dy), turn, slant, s };
}

std::vector<Spot> Drape::spots(Range swag, double every) const
{
    int const count = countOf(swag.upper - swag.lower, std::max(0.001, every));
    std::vector<Spot> result;
    result.reserve(static_cast<std::size_t>(count));
    // Ornaments sit in the middle of equal parts, 4 of them at 0.125, 0.375, 0.625 and 0.875, so
    // neighbouring swags never put two on a shared end.
    for (int i = 0; i < count; ++i)
        result.push_back(spot(swag, (i + 0.5) / count));
    return result;
}

Margins margins(Placement placement, double thickness)
{
    // In the order side, above, under. Rounded up so that the art fits: thickness 70 at 0.85 is
    // 59.5 and gives 60.
    std::array<double, 3> factors {};
    switch (placement) {
    case Placement::top:
        factors = { 0.6, 0.85, 0 };
        break;
    case Placement::over:
        factors = { 0.15, 0.95, 0 };
        break;
    case Placement::wrapped:
        factors = { 0.95, 0.85, 0.55 };
        break;
    case Placement::sides:
        factors = { 0.95, 0.5, 0.55 };
        break;
    case Placement::bottom:
        factors = { 0.5, 0, 0.6 };
        break;
    case Placement::corners:
        factors = { 0.95, 0.85, 0.2 };
        break;
    }
    return { std::ceil(thickness * factors[0]), std::ceil(thickness * factors[1]), std::ceil(thickness * factors[2]) };
}

Drape drape(Placement placement, DockRect glass, double cornerRadius, Hang hang)
{
    double const H = glass.height, W = glass.width;
    // Half the width and height cap the radius so that no straight gets a negative length; the
    // offset in turn can't shrink the arcs below zero.
    double const radius = std::max(0.0, std::min({ W / 2, H / 2, cornerRadius }));
    bool const bottom = placement == Placement::bottom;
    double const offset = std::max(-radius, (bottom ? -0.03 : hang.gap) * H);
    Outline const outline { glass, radius, offset };
    std::vector<std::vector<Range>> runs;
    for (auto const& stretch : outline.stretches(placement))
        runs.push_back(outline.swags(stretch, std::max(1.0, hang.spacing * H)));
    // The bottom garland ignores the hang's gap, sits slightly inside the glass and falls
    // outwards. Otherwise, with height 80, lights gives an offset of 33.6, swags of about 128 and
    // a sag of 13.6.
    return { outline, std::move(runs), hang.sag * H, bottom ? -1.0 : 1.0 };
}

}
