/*
 * Checks which Dock icon a pointer hits and which icons stand out of their row. Both tests are
 * tables: a row holds plain rectangles and the expected indices, and the loop passes the
 * rectangles to a static function and compares the answer. Icons are known by their index in the
 * list alone, so the order in which a row lists its rectangles matters. No state passes from one
 * row to the next.
 */
#include "TavraKit/DockHitTest.hpp"
#include "TavraKit/DockRisenItems.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace tavras;

namespace {

double const undefinedNumber = std::numeric_limits<double>::quiet_NaN();

}

TEST(DockHitTest, GapsSplitAtTheirMiddlesAndTheEndsReachSixPoints)
{
    // The gap runs from 48 to 58, so its middle is 53. The second icon ends at 106, which makes
    // 112 the first x past the six points, whereas -6 at the front still counts.
    std::vector<DockRect> const row { { 0, 0, 48, 48 }, { 58, 0, 48, 48 } };
    std::vector<DockRect> const column { { 0, 0, 48, 48 }, { 0, 58, 48, 48 } };
    // These icons end at x 1440 and the inside of the screen lies at smaller x, so the reach
    // inwards ends at 1392 - 6 = 1386.
    std::vector<DockRect> const rightColumn { { 1392, 0, 48, 48 }, { 1392, 58, 48, 48 } };
    struct Case {
        char const* name;
        double x;
        double y;
        std::vector<DockRect> icons;
        DockOrientation edge;
        std::optional<std::size_t> slot;
    };
    // Across the row there is a limit on the inner side alone: y 54 is 48 + 6 and still hits, and
    // y -500 hits too, because the side towards the screen edge is unbounded.
    Case const cases[] = {
        { "just before the gap's middle", 52.99, 20, row, DockOrientation::bottom, 0 },
        { "the gap's middle belongs to the later icon", 53, 20, row, DockOrientation::bottom, 1 },
        { "six points before the row", -6, 20, row, DockOrientation::bottom, 0 },
        { "further before the row", -6.01, 20, row, DockOrientation::bottom, std::nullopt },
        { "just inside six points after the row", 111.99, 20, row, DockOrientation::bottom, 1 },
        { "six points after the row", 112, 20, row, DockOrientation::bottom, std::nullopt },
        { "six points above an icon", 20, 54, row, DockOrientation::bottom, 0 },
        { "further above", 20, 54.01, row, DockOrientation::bottom, std::nullopt },
        { "far towards the screen edge", 20, -500, row, DockOrientation::bottom, 0 },
        { "left edge, along y", 20, 53, column, DockOrientation::left, 1 },
        { "left edge, six points inside", 54, 20, column, DockOrientation::left, 0 },
        { "left edge, further inside", 54.01, 20, column, DockOrientation::left, std::nullopt },
        { "right edge, six points inside", 1386, 100, rightColumn, DockOrientation::right, 1 },
        { "right edge, further inside", 1385.99, 100, rightColumn, DockOrientation::right, std::nullopt },
        { "right edge, beyond the screen", 3000, 100, rightColumn, DockOrientation::right, 1 },
        { "overlapping icons: the first wins", 30, 20, { { 0, 0, 48, 48 }, { 20, 0, 48, 48 } }, DockOrientation::bottom, 0 },
        { "empty list", 20, 20, {}, DockOrientation::bottom, std::nullopt },
        { "undefined pointer", undefinedNumber, 20, row, DockOrientation::bottom, std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockHitTest::slot(c.x, c.y, c.icons, c.edge), c.slot);
    }
}

TEST(DockRisenItems, ShiftedIconsStandOutOfTheRow)
{
    DockRect const list { 0, 0, 400, 60 };
    auto icon = [](double x, double y, double height = 48) { return DockRect { x, y, 48, height }; };
    struct Case {
        char const* name;
        DockRect list;
        std::vector<DockRect> items;
        std::vector<std::size_t> risen;
    };
    // With three or more full icons, both ends must lie more than 2 from the median of that end.
    // In the even case the lower ends 6, 6, 10 and 30 have the median 8, so 10 is just 2 off and
    // 30 is 22 off. With two icons the list's edge decides instead: 15 + 48 = 63 is 3 outside the
    // 60 points, 14 + 48 = 62 only 2.
    Case const cases[] = {
        { "one of four lifted by 10", list, { icon(0, 6), icon(50, 16), icon(100, 6), icon(150, 6) }, { 1 } },
        { "only taller: one end moved", list, { icon(0, 6), icon(50, 6, 60), icon(100, 6), icon(150, 6) }, {} },
        { "lifted by just 2", list, { icon(0, 6), icon(50, 8), icon(100, 6) }, {} },
        { "lifted by more than 2", list, { icon(0, 6), icon(50, 8.01), icon(100, 6) }, { 1 } },
        { "a side row uses x", { 0, 0, 60, 400 }, { { 6, 0, 48, 48 }, { 26, 50, 48, 48 }, { 6, 100, 48, 48 } }, { 1 } },
        { "even count: medians of the two middles", list, { icon(0, 6), icon(50, 6), icon(100, 10), icon(150, 30) }, { 3 } },
        { "two icons, one 3 outside", list, { icon(0, 6), icon(50, 15) }, { 1 } },
        { "two icons, one 2 outside", list, { icon(0, 6), icon(50, 14) }, {} },
        { "empty icons skip the median test but count outside", list,
            { icon(0, 6), DockRect { 50, 100, 0, 48 }, icon(100, 6), DockRect { 150, 6, 48, 0 } }, { 1 } },
        { "an empty row reports nothing", { 0, 0, 0, 60 }, { icon(0, 100) }, {} },
        { "no icons", list, {}, {} },
        // An undefined end sorts after every number and is never itself risen.
        { "an undefined icon", list, { icon(0, 6), icon(50, 6), icon(100, undefinedNumber), icon(150, 6), icon(200, 16) }, { 4 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DockRisenItems::risen(c.list, c.items), c.risen);
    }
}
