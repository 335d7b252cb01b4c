/*
 * Checks the geometry and counting around the Dock's row: whether it is revealed, on which
 * displays its window lies, and where the pointer should go. Looks are counted on an object that
 * keeps state from one call to the next, while the other functions work from their arguments
 * alone. Coordinates grow to the right and downwards, and the tables sit on the borders of each
 * rule, where one point changes the result.
 */
#include "TavraKit/MacDockReveal.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;

namespace {

using Point = MacDockReveal::Point;
// NaN, which compares false with any number. Functions given it must answer "not revealed" or "no
// point" and must not pass it on.
double const undefinedNumber = std::numeric_limits<double>::quiet_NaN();

}

TEST(MacDockReveal, StepsAsideFromTheSecondRevealedLookInARow)
{
    MacDockReveal reveal;
    struct Row {
        bool revealed;
        bool changed;
        bool stepsAside;
        int looks;
    };
    // The rows are successive looks at one object, so their order matters. A revealed look adds
    // one to the count, and any other sets it to 0. Stepping aside begins at a count of 2, and saw
    // returns true only on the look where that state flips: at the second look in a row, not at
    // the third, and again when the row is gone.
    Row const rows[] = {
        { true, false, false, 1 },
        { false, false, false, 0 },
        { true, false, false, 1 },
        { true, true, true, 2 },
        { true, false, true, 3 },
        { false, true, false, 0 },
        { false, false, false, 0 },
        { true, false, false, 1 },
        { true, true, true, 2 },
    };
    int step = 0;
    for (auto const& row : rows) {
        SCOPED_TRACE(step++);
        EXPECT_EQ(reveal.saw(row.revealed), row.changed);
        EXPECT_EQ(reveal.stepsAside, row.stepsAside);
        EXPECT_EQ(reveal.revealedLooks, row.looks);
    }
    // The last row leaves a count of 2, so the reset has something to clear.
    reveal.reset();
    EXPECT_EQ(reveal, MacDockReveal {});
}

TEST(MacDockReveal, ARowIsRevealedWhereMostOfItShows)
{
    DockRect const left { 0, 0, 1440, 900 };
    DockRect const right { 1440, 0, 1440, 900 };
    // Reaches from 1140 to 1740 across the border at 1440, so 300 of its 600 points lie on each
    // display.
    DockRect const straddling { 1140, 836, 600, 64 };
    struct Case {
        char const* name;
        bool windowUp;
        std::optional<DockRect> row;
        std::vector<DockRect> displays;
        int risen;
        bool revealed;
    };
    // At least half of the row has to show on one display. The display ends at 900, so a row 64
    // high shows 32 points from 868 and passes, but only 30 from 870 and fails. A risen icon makes
    // the row on the border fail, while a row that lies wholly on one display still passes with
    // two.
    Case const cases[] = {
        { "half on each display", true, straddling, { left, right }, 0, true },
        { "half on each display with a risen icon", true, straddling, { left, right }, 1, false },
        { "all on one display with a risen icon", true, DockRect { 400, 836, 600, 64 }, { left, right }, 2, true },
        { "less than half shows", true, DockRect { 400, 870, 600, 64 }, { left }, 0, false },
        { "exactly half shows", true, DockRect { 400, 868, 600, 64 }, { left }, 0, true },
        { "window down", false, DockRect { 400, 836, 600, 64 }, { left }, 0, false },
        { "no row", true, std::nullopt, { left }, 0, false },
        { "a row of no height", true, DockRect { 400, 836, 600, 0 }, { left }, 0, false },
        { "no displays", true, DockRect { 400, 836, 600, 64 }, {}, 0, false },
        { "an undefined row", true, DockRect { undefinedNumber, 836, 600, 64 }, { left }, 0, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MacDockReveal::isRevealed(c.windowUp, c.row, c.displays, c.risen), c.revealed);
    }
}

TEST(MacDockReveal, TheDisplaysThatHoldTheDockWindow)
{
    DockRect const a { 0, 0, 1440, 900 };
    DockRect const b { 1440, 0, 1440, 900 };
    std::vector<DockRect> const both { a, b };
    struct Case {
        char const* name;
        std::optional<DockRect> window;
        std::vector<DockRect> displays;
    };
    // The centre of the window decides. A window at 1140 with a width of 600 has its centre at
    // 1440, the first point of the second display, as a display doesn't include its right border.
    // Where no display can be chosen, the result is the full list and not an empty one.
    Case const cases[] = {
        { "centre on the second", DockRect { 1500, 800, 600, 100 }, { b } },
        { "centre on the shared border belongs to the right", DockRect { 1140, 800, 600, 100 }, { b } },
        { "centre on no display", DockRect { 5000, 800, 600, 100 }, both },
        { "no window", std::nullopt, both },
        { "an empty window", DockRect { 100, 100, 0, 100 }, both },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MacDockReveal::displays(both, c.window), c.displays);
    }
}

TEST(MacDockReveal, HopsClearOfTheRowAndVisitsTheEdgeInLine)
{
    EXPECT_EQ(MacDockReveal::clearance(std::nullopt), 40);
    // 40 is the least distance; a magnified size counts only above it.
    EXPECT_EQ(MacDockReveal::clearance(30), 40);
    EXPECT_EQ(MacDockReveal::clearance(72), 72);

    DockRect const display { 0, 0, 1440, 900 };
    DockRect const bottomRow { 400, 830, 640, 64 };
    DockRect const leftRow { 4, 200, 64, 500 };
    DockRect const rightRow { 1372, 200, 64, 500 };
    struct Case {
        char const* name;
        Point from;
        DockRect row;
        DockOrientation edge;
        std::optional<double> magnified;
        std::optional<Point> hop;
        std::optional<Point> visit;
    };
    // A pointer gets a hop or a visit, not both, and an undefined one gets neither. The hop moves
    // it straight away from the row to the clearance: 830 - 40 = 790 at the bottom, 4 + 64 + 40 =
    // 108 on the left, 1372 - 40 = 1332 on the right. A pointer exactly at that distance still
    // hops, to where it already is. Magnified to 72, the bottom line moves to 830 - 72 = 758.
    Case const cases[] = {
        { "bottom, exactly at the clearance", { 500, 790 }, bottomRow, DockOrientation::bottom, std::nullopt, Point { 500, 790 }, std::nullopt },
        { "bottom, on the row", { 500, 850 }, bottomRow, DockOrientation::bottom, std::nullopt, Point { 500, 790 }, std::nullopt },
        { "bottom, one point clear", { 500, 789 }, bottomRow, DockOrientation::bottom, std::nullopt, std::nullopt, Point { 500, 899 } },
        { "bottom, clear and left of the row", { 100, 500 }, bottomRow, DockOrientation::bottom, std::nullopt, std::nullopt, Point { 400, 899 } },
        { "bottom, clear and right of the row", { 1300, 500 }, bottomRow, DockOrientation::bottom, std::nullopt, std::nullopt, Point { 1039, 899 } },
        { "bottom, magnified", { 500, 780 }, bottomRow, DockOrientation::bottom, 72, Point { 500, 758 }, std::nullopt },
        { "left, near", { 100, 300 }, leftRow, DockOrientation::left, std::nullopt, Point { 108, 300 }, std::nullopt },
        { "left, clear", { 109, 100 }, leftRow, DockOrientation::left, std::nullopt, std::nullopt, Point { 0, 200 } },
        { "right, near", { 1340, 800 }, rightRow, DockOrientation::right, std::nullopt, Point { 1332, 800 }, std::nullopt },
        { "right, clear", { 1331, 800 }, rightRow, DockOrientation::right, std::nullopt, std::nullopt, Point { 1439, 699 } },
        { "undefined pointer", { undefinedNumber, undefinedNumber }, bottomRow, DockOrientation::bottom, std::nullopt, std::nullopt, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MacDockReveal::hop(c.from, c.row, c.edge, c.magnified), c.hop);
        // The visit goes to the last point inside the display, 899 or 1439, or to 0 on the left.
        // Along the edge the pointer is held within the row: 1300 becomes 400 + 640 - 1 = 1039,
        // and 100 becomes 400.
        EXPECT_EQ(MacDockReveal::edgeVisit(c.from, c.row, display, c.edge, c.magnified), c.visit);
    }
    // A row under one point long visits its start.
    EXPECT_EQ(MacDockReveal::edgeVisit({ 900, 100 }, { 400, 830, 0.5, 64 }, display, DockOrientation::bottom, std::nullopt), (Point { 400, 899 }));
}
