/*
 * Checks how widgets become rectangles on a display: a grid of square cells covers an area, and
 * requests are placed at the first free cell or near a wanted top-left corner. CellsAndFrames pins
 * the geometry in plain numbers; later tests mostly ask the same grid for the expected frame, so
 * they check the choice of cell rather than its position. The rest covers free widgets, reading
 * order, size choice, the gallery's frame and the guide lines between aligned frames. Coordinates
 * grow upwards, while rows count down from the top.
 */
#include "TavraKit/Widgets/WidgetGrid.hpp"

#include "TavraKit/Widgets/WidgetGuide.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using enum WidgetSize;
using Cell = WidgetGrid::Cell;
using Request = WidgetGrid::Request;

namespace {

// Const and shared by the tests: a placement call remembers nothing, so each one starts again from
// an empty grid.
WidgetGrid const desk { { 0, 0, 1440, 900 } };

}

TEST(WidgetGrid, CellsAndFrames)
{
    // Margins of 24 and gaps of 16 between cells of 150 give a step of 166: (1440 - 48 + 16) / 166
    // is about 8.5, so 8 columns, and (900 - 48 + 16) / 166 is about 5.2, so 5 rows.
    EXPECT_EQ(desk.columns(), 8);
    EXPECT_EQ(desk.rows(), 5);
    EXPECT_EQ(WidgetGrid::size(small), (platform::Size { 150, 150 }));
    EXPECT_EQ(WidgetGrid::size(medium), (platform::Size { 316, 150 }));
    EXPECT_EQ(WidgetGrid::size(large), (platform::Size { 316, 316 }));
    // Inner gaps belong to the widget: four columns are 4 * 150 + 3 * 16 = 648 wide, two rows 2 *
    // 150 + 16 = 316 high.
    EXPECT_EQ(WidgetGrid::size(extraLarge), (platform::Size { 648, 316 }));
    EXPECT_EQ(desk.frame({ 0, 0 }, small), (DockRect { 24, 726, 150, 150 }));
    // Column first, then row: x is 24 + 166 = 190, the top edge is 876 - 2 * 166 = 544, and taking
    // off the height of 150 gives 394.
    EXPECT_EQ(desk.frame({ 1, 2 }, small), (DockRect { 190, 394, 150, 150 }));
    EXPECT_EQ(desk.frame({ 0, 0 }, large), (DockRect { 24, 560, 316, 316 }));
    WidgetGrid const offset { { 100, -50, 1440, 900 } };
    EXPECT_EQ(offset.frame({ 0, 0 }, small), (DockRect { 124, 676, 150, 150 }));

    // Four columns starting at 5 would need column 8, one past the last; starting at 4 they end
    // exactly on column 7.
    EXPECT_FALSE(desk.fits(extraLarge, { 5, 0 }));
    EXPECT_TRUE(desk.fits(extraLarge, { 4, 0 }));
    EXPECT_FALSE(desk.fits(small, { -1, 0 }));
    EXPECT_FALSE(desk.fits(large, { 0, 4 }));
    auto const cells = desk.cells(medium);
    // A medium spans two columns, so it can start in 7 of the 8. The order runs down a column
    // before moving right, which decides which free cell comes first.
    EXPECT_EQ(cells.size(), 7u * 5u);
    EXPECT_EQ(cells[0], (Cell { 0, 0 }));
    EXPECT_EQ(cells[1], (Cell { 0, 1 }));
    EXPECT_EQ(cells[5], (Cell { 1, 0 }));
}

TEST(WidgetGrid, NarrowAreaStillHasOneColumn)
{
    // One point too narrow for a cell between the margins, yet the column count is held at one.
    WidgetGrid const narrow { { 0, 0, 2 * 24 + 149, 900 } };
    EXPECT_EQ(narrow.columns(), 1);
    EXPECT_TRUE(narrow.cells(medium).empty());
    EXPECT_EQ(narrow.nearestCell(platform::Point { 500, 500 }, medium), (Cell { 0, 0 }));
    // No cell can hold a medium here, so both requests fall back to cell (0, 0) and overlap;
    // neither is left out of the result.
    auto const frames = narrow.place({ Request::make("a", medium), Request::make("b", medium) }, {});
    EXPECT_EQ(frames.at("a"), narrow.frame({ 0, 0 }, medium));
    EXPECT_EQ(frames.at("b"), narrow.frame({ 0, 0 }, medium));
}

TEST(WidgetGrid, NearestAndFreeCells)
{
    EXPECT_EQ(desk.nearestCell(std::nullopt, small), (Cell { 0, 0 }));
    // The point is the wanted top-left corner: (200 - 24) / 166 is about 1.06 and (876 - 400) /
    // 166 about 2.87, which round to column 1, row 3.
    EXPECT_EQ(desk.nearestCell(platform::Point { 200, 400 }, small), (Cell { 1, 3 }));
    EXPECT_EQ(desk.nearestCell(platform::Point { 190, 544 }, small), (Cell { 1, 2 }));
    // Halfway between two cells: the earlier in grid order.
    EXPECT_EQ(desk.nearestCell(platform::Point { 24 + 83, 876 }, small), (Cell { 0, 0 }));

    // Touching a cell's edge does not occupy it.
    auto const first = desk.frame({ 0, 0 }, small);
    DockRect const touching { first.maxX(), first.minY, 10, 10 };
    EXPECT_EQ(desk.freeCell(small, std::nullopt, { touching }), (Cell { 0, 0 }));
    // A single point of overlap blocks the cell.
    DockRect const inside { first.maxX() - 1, first.minY, 10, 10 };
    EXPECT_EQ(desk.freeCell(small, std::nullopt, { inside }), (Cell { 0, 1 }));
    // Cells (0, 1) and (1, 0) both lie 166 from the wanted corner, so grid order breaks the tie.
    EXPECT_EQ(desk.freeCell(small, platform::Point { 24, 876 }, { inside }), (Cell { 0, 1 }));
    EXPECT_EQ(desk.freeCell(small, std::nullopt, { { 0, 0, 1440, 900 } }), std::nullopt);
}

TEST(WidgetGrid, PlacingOnTheGrid)
{
    auto frames = desk.place({ Request::make("a", small), Request::make("b", small) }, {});
    EXPECT_EQ(frames.at("a"), desk.frame({ 0, 0 }, small));
    EXPECT_EQ(frames.at("b"), desk.frame({ 0, 1 }, small));

    // Everything avoided: the widgets still take distinct cells.
    frames = desk.place({ Request::make("a", small), Request::make("b", small), Request::make("c", large) }, { { 0, 0, 1440, 900 } });
    EXPECT_EQ(frames.at("a"), desk.frame({ 0, 0 }, small));
    EXPECT_EQ(frames.at("b"), desk.frame({ 0, 1 }, small));
    EXPECT_EQ(frames.at("c"), desk.frame({ 0, 2 }, large));

    // Near the drop point; a full grid overlaps at the nearest cell.
    frames = desk.place({ Request::make("a", small, platform::Point { 700, 500 }) }, {});
    EXPECT_EQ(frames.at("a"), desk.frame({ 4, 2 }, small));
    std::vector<Request> many;
    // The grid has 8 * 5 = 40 cells, so w40 is the first request that finds none free.
    for (int i = 0; i < 41; ++i)
        many.push_back(Request::make("w" + std::to_string(i), small, platform::Point { 700, 500 }));
    frames = desk.place(many, {});
    EXPECT_EQ(frames.at("w40"), desk.frame({ 4, 2 }, small));
    // A repeated id keeps the later frame.
    frames = desk.place({ Request::make("a", small), Request::make("a", small) }, {});
    EXPECT_EQ(frames.at("a"), desk.frame({ 0, 1 }, small));
}

TEST(WidgetGrid, LayoutPlacesFreeWidgetsFirst)
{
    // A request is free only with a point to stand on; the flag alone leaves it on the grid, as
    // "lost" shows below.
    EXPECT_FALSE(Request::make("a", small, std::nullopt, true).isFree);
    EXPECT_TRUE(Request::make("a", small, platform::Point { 0, 0 }, true).isFree);

    auto const frames = desk.layout({
                                        Request::make("grid", small),
                                        Request::make("free", small, platform::Point { 30, 870 }, true),
                                        Request::make("lost", small, std::nullopt, true),
                                    },
        {});
    EXPECT_EQ(frames.at("free"), (DockRect { 30, 720, 150, 150 }));
    // The free widget covers cell (0, 0) but clears (0, 1) by ten points.
    EXPECT_EQ(frames.at("grid"), desk.frame({ 0, 1 }, small));
    EXPECT_EQ(frames.at("lost"), desk.frame({ 0, 2 }, small));
    // One id both free and on the grid: the free frame is kept.
    auto const twice = desk.layout({ Request::make("a", small, platform::Point { 500, 500 }, true), Request::make("a", small) }, {});
    EXPECT_EQ(twice.at("a"), (DockRect { 500, 350, 150, 150 }));
}

TEST(WidgetGrid, ReadingOrder)
{
    // Rows come from rounding the drop below the top margin: 80 points are 0.48 of a step and stay
    // in row 0, 90 are 0.54 and count as row 1. Equal positions keep their request order, and
    // requests without a point go last.
    double const top = 900 - 24;
    auto const order = desk.readingOrder({
        Request::make("none", small),
        Request::make("row1-right", small, platform::Point { 900, top - 90 }),
        Request::make("row0-right", small, platform::Point { 1000, top - 80 }),
        Request::make("row0-left", small, platform::Point { 10, top }),
        Request::make("row1-left", small, platform::Point { 10, top - 166 }),
        Request::make("row1-right-twin", small, platform::Point { 900, top - 90 }),
    });
    std::vector<std::string> ids;
    for (auto const& r : order)
        ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<std::string> { "row0-left", "row0-right", "row1-left", "row1-right", "row1-right-twin", "none" }));
}

TEST(WidgetGrid, NearestSizeAndGallery)
{
    std::vector const mediumLarge { medium, large };
    // A height of 233 is 83 from both 150 and 316, and the tie goes to medium, listed first; one
    // point more tips it to large.
    EXPECT_EQ(WidgetGrid::nearestSize(mediumLarge, 316, 233), medium);
    EXPECT_EQ(WidgetGrid::nearestSize(mediumLarge, 316, 234), large);
    EXPECT_EQ(WidgetGrid::nearestSize({}, 1000, 1000), small);
    std::vector const all { small, medium, large, extraLarge };
    EXPECT_EQ(WidgetGrid::nearestSize(all, 600, 300), extraLarge);

    DockRect const area { 0, 0, 1440, 900 };
    EXPECT_EQ(WidgetGrid::galleryFrame(400, 200, area, {}), (DockRect { 520, 24, 400, 200 }));
    // The bottom centre is tried first, then the top, at 900 - 24 - 200 = 676. With both blocked,
    // as in the next check, it returns to the bottom.
    EXPECT_EQ(WidgetGrid::galleryFrame(400, 200, area, { { 0, 0, 1440, 100 } }), (DockRect { 520, 676, 400, 200 }));
    EXPECT_EQ(WidgetGrid::galleryFrame(400, 200, area, { { 0, 0, 1440, 100 }, { 0, 800, 1440, 100 } }), (DockRect { 520, 24, 400, 200 }));
    // Centring is not clamped to the area: (1440 - 2000) / 2 = -280.
    EXPECT_EQ(WidgetGrid::galleryFrame(2000, 200, area, {}).minX, -280);
}

TEST(WidgetGuide, LinesBetweenFrames)
{
    DockRect const other { 0, 0, 100, 100 };
    DockRect const frame { 100.3, 300, 50, 50 };
    // The left edge at 100.3 is within 0.5 of the other's right edge at 100. The guide takes the
    // frame's own position and runs from the lowest to the highest point of both rectangles, 0 to
    // 350.
    EXPECT_EQ(WidgetGuide::guides(frame, { other }, 0.5), (std::vector<WidgetGuide> { { true, 100.3, 0, 350 } }));
    // A second widget on the same line widens it.
    DockRect const below { 60, -200, 40, 40 };
    EXPECT_EQ(WidgetGuide::guides(frame, { other, below }, 0.5), (std::vector<WidgetGuide> { { true, 100.3, -200, 350 } }));
    // Every line of the frame against every line of the other.
    DockRect const same { 0, 0, 100, 100 };
    EXPECT_EQ(WidgetGuide::guides({ 0, 0, 100, 100 }, { same }, 0.5),
        (std::vector<WidgetGuide> { { true, 0, 0, 100 }, { true, 50, 0, 100 }, { true, 100, 0, 100 }, { false, 0, 0, 100 }, { false, 50, 0, 100 }, { false, 100, 0, 100 } }));
    EXPECT_TRUE(WidgetGuide::guides({ 101, 300, 50, 50 }, { other }, 0.5).empty());
}
