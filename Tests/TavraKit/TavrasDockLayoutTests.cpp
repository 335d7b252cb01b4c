/*
 * Checks how TavrasDockLayout places the slots of a row: it shrinks tiles until the row fits,
 * centres it, swells icons near the pointer and tells where a point or a dragged tile falls. Most
 * tests go through lay, with a tile of 64 and a length of 1000 unless they say otherwise, and
 * several compare a magnified layout with the resting one for the same spans. A span of 0 is a
 * separator, a positive span a slot that many pitches long.
 */
#include "TavraKit/TavrasDockLayout.hpp"

#include "TavraKit/DockGeometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;
using Layout = TavrasDockLayout;

namespace {

Layout::Metrics const metrics { DockCalibration::tavrasDock(27) };

Layout lay(std::vector<double> const& spans, std::optional<double> pointer = std::nullopt, std::optional<double> magnified = 128, double tile = 64, double length = 1000)
{
    // layout takes the magnified size before the pointer, lay the other way round. Both are
    // optional doubles, so a swap would compile.
    return Layout::layout(spans, tile, length, magnified, pointer, 0, metrics);
}

void expectContiguous(Layout const& layout)
{
    for (std::size_t i = 1; i < layout.slots.size(); ++i)
        EXPECT_NEAR(layout.slots[i].start, layout.slots[i - 1].end(), 1e-9) << "slot " << i;
}

}

TEST(TavrasDockLayout, MetricsFollowTheCalibration)
{
    // Roomy end of the ramp at 64: pitch 64 + 4, separator 0.479 × 64 + 0.33,
    // end inset 8.5, glass 5 from the edge and 64 + 20 thick.
    EXPECT_DOUBLE_EQ(metrics.pitch(64), 68);
    EXPECT_DOUBLE_EQ(metrics.separator(64), 0.479 * 64 + 0.33);
    EXPECT_DOUBLE_EQ(metrics.endInset(64), 8.5);
    EXPECT_EQ(metrics.glass(64), (Layout::Metrics::Glass { 5, 84 }));
    // Compact end at 32: pitch 32 + 2, end inset 3.5, thickness 32 + 14.
    EXPECT_DOUBLE_EQ(metrics.pitch(32), 34);
    EXPECT_DOUBLE_EQ(metrics.endInset(32), 3.5);
    EXPECT_EQ(metrics.glass(32), (Layout::Metrics::Glass { 5, 46 }));
    // Spans 1 and 2 make three pitches, 204; 0 and -1 both count as separators of 30.986; two end
    // insets add 17. The length is 282.972.
    EXPECT_DOUBLE_EQ(metrics.length({ 1, 0, 2, -1 }, 64), 3 * 68 + 2 * metrics.separator(64) + 17);
    EXPECT_EQ(metrics.fitMargin, 8.0);
    EXPECT_EQ(metrics.magnifyReach, 3.05);
}

TEST(TavrasDockLayout, RestingRowIsCentredAndContiguous)
{
    struct Case {
        char const* name;
        std::optional<double> pointer;
        std::optional<double> magnified;
    };
    // Four ways to stay at rest: magnification needs a pointer and also a size above the tile's
    // own.
    Case const cases[] = {
        { "no pointer", std::nullopt, 128 },
        { "no magnified size", 500, std::nullopt },
        { "magnified size below the tile", 500, 40 },
        { "magnified size equal to the tile", 500, 64 },
    };
    std::vector<double> const spans { 1, 1, 0, 3, 1, 0, 1 };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const layout = lay(spans, c.pointer, c.magnified);
        EXPECT_EQ(layout.atRest(), layout);
        EXPECT_EQ(layout.glassStart, layout.restingGlassStart);
        EXPECT_DOUBLE_EQ(layout.restingGlassStart + layout.restingGlassLength / 2, 500);
        EXPECT_DOUBLE_EQ(layout.restingGlassLength, metrics.length(spans, 64));
        EXPECT_DOUBLE_EQ(layout.slots.front().start, layout.restingGlassStart + 8.5);
        expectContiguous(layout);
        EXPECT_EQ(layout.slots[2], (Layout::Slot { layout.slots[2].start, metrics.separator(64), 0, 0 }));
        EXPECT_EQ(layout.slots[3], (Layout::Slot { layout.slots[3].start, 3 * 68, 64, 3 }));
        EXPECT_EQ(layout.iconGap, 4);
        EXPECT_EQ(layout.edgeGap, 5);
        EXPECT_EQ(layout.thickness, 84);
        // The glass begins 5 from the edge and is 84 thick, which leaves 10 on either side of an
        // icon of 64, so its base lies at 5 + 10.
        EXPECT_EQ(layout.iconBase, 15);
        EXPECT_EQ(layout.reach, 64 + 15);
    }
}

TEST(TavrasDockLayout, FittingTheTileSize)
{
    auto const fits = [](std::vector<double> const& spans, double tile, double length) {
        return metrics.length(spans, tile) <= std::min(length - 16, DockGeometry::maxLength(length, tile, metrics.calibration));
    };
    std::vector<double> const twenty(20, 1.0);
    EXPECT_EQ(lay(twenty, std::nullopt, 128, 64, 2000).tileSize, 64);
    // Twenty tiles of 64 need 20 × 68 + 17 = 1377, which fits in 2000 but not in 1000. The size
    // found must fit while one 0.0001 larger must not, so it is the largest possible up to that
    // error.
    auto const squeezed = lay(twenty, std::nullopt, 128, 64, 1000).tileSize;
    EXPECT_LT(squeezed, 64);
    EXPECT_TRUE(fits(twenty, squeezed, 1000));
    EXPECT_FALSE(fits(twenty, squeezed + 1e-4, 1000));
    // The size stops at 8, even though twenty such icons alone need 160 and the length is 100.
    EXPECT_EQ(lay(twenty, std::nullopt, 128, 64, 100).tileSize, 8);
    // The end room the caller asks for counts once it passes the margin.
    auto const roomy = Layout::layout({ 1, 1, 1 }, 64, 300, std::nullopt, std::nullopt, 40, metrics);
    // An end room of 40 on both sides leaves 220, and three tiles of 64 need 221, so the size has
    // to fall a little below 64.
    EXPECT_LE(roomy.restingGlassLength, 300 - 80);
    EXPECT_LT(roomy.tileSize, 64);
}

TEST(TavrasDockLayout, MagnificationSwellsUnderThePointer)
{
    std::vector<double> const spans { 1, 1, 1, 0, 1, 1, 1, 1, 1, 1 };
    auto const resting = lay(spans);
    auto const centre = resting.slots[4].mid();
    auto const layout = lay(spans, centre);
    EXPECT_DOUBLE_EQ(layout.slots[4].iconSize, 128);
    EXPECT_DOUBLE_EQ(layout.reach, 128 + 15);
    // 5 pitches away: no growth.
    EXPECT_DOUBLE_EQ(layout.slots[9].iconSize, 64);
    // One pitch away: the curve at 1.
    EXPECT_NEAR(layout.slots[5].iconSize, 64 + 64 * std::cos(std::numbers::pi / 2 / 3.05), 1e-9);
    // The curve is a quarter cosine over the reach of 3.05 pitches. At one pitch the cosine is
    // 0.870, so the icon grows by 55.7 to 119.7.
    EXPECT_NEAR(layout.slots[5].iconSize, 64 * Layout::magnification(1, 2, 3.05) , 1e-9);
    // The separator keeps no icon but grows in length.
    EXPECT_EQ(layout.slots[3].iconSize, 0);
    EXPECT_GT(layout.slots[3].length, resting.slots[3].length);
    // Anchored: the pointer sits at the middle of the grown slot under it.
    EXPECT_NEAR(layout.slots[4].mid(), centre, 1e-9);
    expectContiguous(layout);
    EXPECT_LE(layout.glassStart, layout.slots.front().start - 8.5 + 1e-9);
    // The glass reaches at least to its resting end, and further if the last slot with its inset
    // of 8.5 has moved past that.
    EXPECT_NEAR(layout.glassStart + layout.glassLength, std::max(resting.restingGlassStart + resting.restingGlassLength, layout.slots.back().end() + 8.5), 1e-9);
    EXPECT_EQ(layout.atRest().glassStart, resting.restingGlassStart);
    // atRest puts back the glass only; the slots stay magnified.
    EXPECT_EQ(layout.atRest().slots, layout.slots);
}

TEST(TavrasDockLayout, PointerBeyondAnEndAnchorsThatEnd)
{
    std::vector<double> const spans { 1, 1, 1, 1 };
    auto const resting = lay(spans);
    auto const before = lay(spans, 0.0);
    EXPECT_DOUBLE_EQ(before.slots.front().start, resting.slots.front().start);
    EXPECT_DOUBLE_EQ(before.glassStart, resting.restingGlassStart);
    auto const after = lay(spans, 1000.0);
    EXPECT_NEAR(after.slots.back().end(), resting.slots.back().end(), 1e-9);
    EXPECT_NEAR(after.glassStart + after.glassLength, resting.restingGlassStart + resting.restingGlassLength, 1e-9);
    // Far from the row nothing grows; near its end the end slot does.
    EXPECT_EQ(before.slots.front().iconSize, 64);
    // The pointer is 44 from the middle of the first slot, or 0.65 pitches, which gives an icon of
    // about 124.5.
    auto const nearEnd = lay(spans, resting.slots.front().start - 10);
    EXPECT_GT(nearEnd.slots.front().iconSize, 120);
}

TEST(TavrasDockLayout, AWideSlotCountsFromItsEdge)
{
    auto const resting = lay({ 1, 3, 1 });
    // Anywhere from half a pitch inside its ends it counts as under the pointer.
    auto const inside = lay({ 1, 3, 1 }, resting.slots[1].start + 40);
    // Half a pitch is 34, so 40 past the start is far enough in for full size. The gap of 4 does
    // not grow with the slot: of its 204 only 200 doubles, which gives 404.
    EXPECT_DOUBLE_EQ(inside.slots[1].iconSize, 128);
    // Growth of a wide slot's length follows its own length.
    EXPECT_NEAR(inside.slots[1].length, 3 * 68 + 64 * (3 * 68 - 4) / 64, 1e-9);
}

TEST(TavrasDockLayout, CurveAndSpread)
{
    EXPECT_EQ(Layout::magnification(0, 2, 3.05), 2);
    EXPECT_EQ(Layout::magnification(3.05, 2, 3.05), 1);
    EXPECT_EQ(Layout::magnification(1, 2, 0), 1);
    EXPECT_NEAR(Layout::magnifiedSpread(64, 128, metrics), 3.55 * 64, 1e-9);
    EXPECT_EQ(Layout::magnifiedSpread(64, std::nullopt, metrics), 0);
    EXPECT_EQ(Layout::magnifiedSpread(64, 32, metrics), 0);
}

TEST(TavrasDockLayout, HitTestAndInsertion)
{
    auto const layout = lay({ 1, 0, 1 });
    auto const& s = layout.slots;
    struct Case {
        char const* name;
        double at;
        std::optional<int> slot;
        int insertion;
    };
    // A slot holds its start but not its end, so a shared border belongs to the later slot.
    // insertionIndex counts the slots whose middle is at or before the point, so at the first
    // middle it is already 1.
    Case const cases[] = {
        { "before the first slot", s[0].start - 0.5, std::nullopt, 0 },
        { "at the first start", s[0].start, 0, 0 },
        { "at the first midpoint", s[0].mid(), 0, 1 },
        { "at the first end", s[0].end(), 1, 1 },
        { "in the separator past its middle", s[1].mid() + 1, 1, 2 },
        { "at the last end", s[2].end(), std::nullopt, 3 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layout.slot(c.at), c.slot);
        EXPECT_EQ(layout.insertionIndex(c.at), c.insertion);
    }
    EXPECT_EQ(lay({}).insertionIndex(500), 0);
    EXPECT_EQ(lay({}).slot(500), std::nullopt);
}

TEST(TavrasDockLayout, DragOrder)
{
    auto const layout = lay({ 1, 1, 1, 1, 1 });
    auto const& s = layout.slots;
    using Order = std::vector<int>;
    struct Case {
        char const* name;
        int count;
        int dragged;
        double along;
        Layout::IndexRange movable;
        Order expected;
    };
    // The result lists the old indexes in their new order. The range excludes its upper bound:
    // with { 1, 4 } tiles 1 to 3 may move, so tile 3 dragged to the front stops at place 1, and
    // tile 0 does not move. A count that differs from the number of slots leaves the order as it
    // is.
    Case const cases[] = {
        { "to the front", 5, 3, s[0].start, { 0, 5 }, { 3, 0, 1, 2, 4 } },
        { "to the end", 5, 1, s[4].end() + 50, { 0, 5 }, { 0, 2, 3, 4, 1 } },
        { "stays put", 5, 2, s[2].mid(), { 0, 5 }, { 0, 1, 2, 3, 4 } },
        { "stops at the range's lower bound", 5, 3, s[0].start, { 1, 4 }, { 0, 3, 1, 2, 4 } },
        { "stops at the range's upper bound", 5, 1, s[4].end(), { 1, 4 }, { 0, 2, 3, 1, 4 } },
        { "dragged outside the range", 5, 0, s[4].end(), { 1, 4 }, { 0, 1, 2, 3, 4 } },
        { "count differs from the slots", 4, 1, s[3].end(), { 0, 4 }, { 0, 1, 2, 3 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layout.dragOrder(c.count, c.dragged, c.along, c.movable), c.expected);
    }
}
