/*
 * Checks the geometry of a garland hung around the Dock's glass, from the outline down to single
 * spots. An `Outline` turns a distance walked clockwise into a point with an outward direction,
 * and a placement picks stretches of that distance, which are split into swags. `drape` joins
 * these steps and adds the sag, and `spot` then places things along one swag. Distances may be
 * negative or exceed a lap, which lets a stretch run across the starting point. The expected
 * values are worked out by hand from one shared glass, with y growing upwards.
 */
#include "TavraKit/DockGarland.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace tavras;
using namespace tavras::DockGarland;

namespace {

constexpr double pi = std::numbers::pi;
// Spans x 100 to 700 and y 20 to 80, so its middle height is 50 and its thickness 60. Changing it
// invalidates the numbers worked out in the tests below.
DockRect const glass { 100, 20, 600, 60 };

void expectNear(Pin a, Pin b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.outX, b.outX, 1e-9);
    EXPECT_NEAR(a.outY, b.outY, 1e-9);
}

}

TEST(DockGarland, MarginsAreWholePointsOfTheThickness)
{
    struct Case {
        Placement placement;
        Margins margins;
    };
    // Thickness 68 is no round case, yet the results are compared exactly because they must be
    // whole. The wrapped row equals the larger of the top and sides rows in each value.
    Case const cases[] = {
        { Placement::top, { 41, 58, 0 } },
        { Placement::over, { 11, 65, 0 } },
        { Placement::wrapped, { 65, 58, 38 } },
        { Placement::sides, { 65, 34, 38 } },
        { Placement::bottom, { 34, 0, 41 } },
        { Placement::corners, { 65, 58, 14 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.placement));
        EXPECT_EQ(margins(c.placement, 68), c.margins);
    }
}

TEST(DockGarland, TheOutlineWalksClockwiseFromTheMiddleOfTheLeftSide)
{
    // Radius 20, offset 10: q = 15π, f = 560, g = 10.
    Outline const o { glass, 20, 10 };
    // A quarter circle of radius 20 + 10 = 30. The straight top is 600 - 2 * 20 = 560 long, and
    // half a straight side is 60 / 2 - 20 = 10.
    double const q = 15 * pi;
    EXPECT_NEAR(o.perimeter(), (4 * q) + 1120 + 40, 1e-9);
    struct Case {
        char const* name;
        double at;
        Pin pin;
    };
    double const s = std::sqrt(0.5);
    // The bottom case, traced: 10 up the left side, a corner, 560 along the top, a corner, 20 down
    // the right side and a third corner reach x = 680. Another 100 leftwards gives 580, at y = 20
    // - 10.
    Case const cases[] = {
        { "start", 0, { 90, 50, -1, 0 } },
        { "end of the upper left side", 10, { 90, 60, -1, 0 } },
        { "middle of the top-left corner", 10 + (q / 2), { 120 - (30 * s), 60 + (30 * s), -s, s } },
        { "start of the top", 10 + q, { 120, 90, 0, 1 } },
        { "middle of the top", 10 + q + 280, { 400, 90, 0, 1 } },
        { "right side", 10 + (2 * q) + 560 + 10, { 710, 50, 1, 0 } },
        { "bottom", 30 + (3 * q) + 560 + 100, { 580, 10, 0, -1 } },
        { "one lap on", o.perimeter() + 10, { 90, 60, -1, 0 } },
        { "backwards", -10, { 90, 40, -1, 0 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(o.point(c.at), c.pin);
    }
}

TEST(DockGarland, PlacementsChooseStretchesAndStretchesSplitIntoSwags)
{
    Outline const o { glass, 20, 10 };
    double const q = 15 * pi, f = 560, g = 10;
    struct Case {
        Placement placement;
        std::vector<Range> stretches;
    };
    // How far a corner piece runs along the top: min(96, 112) = 96 here, so the thickness sets it
    // rather than the length.
    double const k = std::min(1.6 * 60, 0.2 * f);
    // Top, wrapped, sides and bottom end halfway round a corner, hence q / 2. Wrapped and the left
    // one of the sides begin below zero, at the middle of the bottom-left corner, so that they
    // stay one unbroken range across the start. Corners begin and end at the middles of the two
    // sides.
    Case const cases[] = {
        { Placement::top, { { g + (q / 2), g + q + f + (q / 2) } } },
        { Placement::over, {} },
        { Placement::wrapped, { { -(g + (q / 2)), (3 * g) + (2 * q) + f + (q / 2) } } },
        { Placement::sides, { { -(g + (q / 2)), g + (q / 2) }, { g + q + f + (q / 2), (3 * g) + (2 * q) + f + (q / 2) } } },
        { Placement::bottom, { { (3 * g) + (2 * q) + f + (q / 2), (3 * g) + (3 * q) + (2 * f) + (q / 2) } } },
        { Placement::corners, { { 0, g + q + k }, { g + q + f - k, (2 * g) + (2 * q) + f } } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.placement));
        auto const got = o.stretches(c.placement);
        ASSERT_EQ(got.size(), c.stretches.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].lower, c.stretches[i].lower, 1e-9);
            EXPECT_NEAR(got[i].upper, c.stretches[i].upper, 1e-9);
        }
    }

    struct SwagCase {
        Range along;
        double spacing;
        std::size_t count;
    };
    // The count is the length over the spacing, rounded, and at least one: 100 / 40 = 2.5 gives 3,
    // 100 / 45 = 2.2 gives 2. An empty range still yields one swag.
    SwagCase const swags[] = { { { 0, 100 }, 40, 3 }, { { 0, 100 }, 45, 2 }, { { 0, 100 }, 80, 1 }, { { 0, 100 }, 100, 1 }, { { 0, 100 }, 28.5, 4 }, { { 0, 100 }, 26, 4 },
        { { 0, 0 }, 10, 1 } };
    for (auto const& c : swags) {
        SCOPED_TRACE(c.spacing);
        auto const got = o.swags(c.along, c.spacing);
        ASSERT_EQ(got.size(), c.count);
        EXPECT_EQ(got.front().lower, c.along.lower);
        EXPECT_NEAR(got.back().upper, c.along.upper, 1e-9);
    }
}

TEST(DockGarland, DrapesBoundTheirRadiusAndOffset)
{
    struct Case {
        char const* name;
        Placement placement;
        double cornerRadius;
        Hang hang;
        double radius;
        double offset;
        double fall;
        std::size_t runs;
    };
    // The radius is held between 0 and half the height, 30. At the bottom the offset is -1.8, but
    // with radius 1 it stops at -1, since radius plus offset may not fall below zero. The fall is
    // -1 there because the garland hangs away from the glass.
    Case const cases[] = {
        { "radius cut to half the height", Placement::top, 50, lights, 30, 0.42 * 60, 1, 1 },
        { "negative radius", Placement::top, -5, lights, 0, 0.42 * 60, 1, 1 },
        { "bottom hangs outwards, just inside", Placement::bottom, 20, lights, 20, -0.03 * 60, -1, 1 },
        { "bottom never inside out", Placement::bottom, 1, lights, 1, -1, -1, 1 },
        { "over has no runs", Placement::over, 20, stars, 20, 0.6 * 60, 1, 0 },
        { "sides has two", Placement::sides, 20, pennants, 20, 30, 1, 2 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const d = drape(c.placement, glass, c.cornerRadius, c.hang);
        EXPECT_EQ(d.outline.radius, c.radius);
        EXPECT_NEAR(d.outline.offset, c.offset, 1e-12);
        EXPECT_EQ(d.fall, c.fall);
        EXPECT_EQ(d.runs.size(), c.runs);
        EXPECT_NEAR(d.sag, c.hang.sag * 60, 1e-12);
    }
    // A spacing below a point is raised to one point.
    auto const tiny = drape(Placement::top, { 0, 0, 10, 0.5 }, 0, { 0, 0.1, 0 });
    // The glass is 10 points long, so ten swags correspond to a spacing of about one point.
    EXPECT_EQ(tiny.runs.front().size(), 10u);
}

TEST(DockGarland, SpotsSagLikeAChainBetweenTheSwagEnds)
{
    auto const d = drape(Placement::top, glass, 20, lights);
    auto const top = d.runs.front();
    // The top from (120, 105.2) onwards, one swag per 96 points.
    auto const& middle = top[top.size() / 2];
    // The fractions 0 and 1 are the swag's two ends, which lie on the outline itself with no sag.
    auto const ends = std::make_pair(d.spot(middle, 0), d.spot(middle, 1));
    auto const centre = d.spot(middle, 0.5);
    EXPECT_NEAR(ends.first.y, 80 + (0.42 * 60), 1e-9);
    EXPECT_NEAR(centre.y, ends.first.y - d.sag, 1e-9);
    EXPECT_NEAR(centre.turn, 0, 1e-12);
    EXPECT_NEAR(centre.slant, 0, 1e-12);
    // Walking clockwise along the top: down into the swag, then up out of it.
    EXPECT_LT(d.spot(middle, 0.25).slant, 0);
    // Slant follows the walking direction, so its sign flips at the lowest point, where it is
    // zero.
    EXPECT_GT(d.spot(middle, 0.75).slant, 0);
    EXPECT_EQ(centre.along, (middle.lower + middle.upper) / 2);

    // Corner radius 20 + 25.2 makes the top run about 631 points, or seven swags of about 90. At
    // 24 apart that rounds to four spots, each in the middle of its quarter, so the first sits at
    // 0.125.
    auto const spaced = d.spots(middle, 24);
    EXPECT_EQ(spaced.size(), 4u);
    EXPECT_EQ(spaced.front(), d.spot(middle, 0.125));

    // A swag of no length: one spot the full sag deep, along the outline.
    auto const none = d.spots({ 300, 300 }, 10);
    ASSERT_EQ(none.size(), 1u);
    // Distance 300 falls on the straight top, where the sag lowers y alone.
    auto const pin = d.outline.point(300);
    EXPECT_NEAR(none.front().y, pin.y - d.sag, 1e-9);
    EXPECT_NEAR(none.front().slant, 0, 1e-12);

    // Along the bottom (its outline just inside the glass) the garland hangs
    // outwards, straight down; on a wrapped left side it hangs inwards, to the right.
    auto const under = drape(Placement::bottom, glass, 20, lights);
    // The outline lies 0.03 * 60 = 1.8 inside the lower edge, at y = 21.8, and the sag is taken
    // off from there.
    auto const low = under.spot(under.runs.front()[under.runs.front().size() / 2], 0.5);
    EXPECT_NEAR(low.turn, 0, 1e-9);
    EXPECT_NEAR(low.y, 20 + 1.8 - under.sag, 1e-9);
    auto const wrapped = drape(Placement::wrapped, glass, 20, lights);
    // An empty swag at distance 0 pins the spot to the middle of the left side. Turn is zero for
    // hanging straight down, so hanging to the right is a quarter turn.
    auto const side = wrapped.spot({ 0, 0 }, 0.5);
    EXPECT_NEAR(side.turn, pi / 2, 1e-9);
}
