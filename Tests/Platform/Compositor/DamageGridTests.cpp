/*
 * Checks the damage grid against slow models that keep one char per cell and are filled by plain
 * loops. The first test marks and clears random boxes, then counts how often each pixel is covered
 * by the boxes handed back, so a gap, an overlap or a stray box shows. The second also fixes the
 * order and shape of those boxes and asks marks() about random boxes. Both use fixed seeds and
 * frames that don't always divide evenly into cells, so cells cut by the right or bottom edge are
 * covered too.
 */
#include "Platform/Compositor/DamageGrid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace tavras::platform {
namespace {

// Random boxes marked and cleared on grids whose rows span several words,
// against a plain grid of cells: the boxes handed back cover exactly the
// marked cells, once each, cut to the frame.
TEST(DamageGrid, BoxesCoverTheMarkedCellsOnce)
{
    // One generator runs through all the grids, so changing a size or the number of draws changes
    // the boxes of every grid after it.
    std::mt19937 random(7);
    for (auto const& sides : std::vector<std::array<int, 3>> { { 300, 97, 4 }, { 1030, 40, 4 }, { 257, 255, 16 }, { 64, 64, 1 } }) {
        int const width = sides[0], height = sides[1], size = sides[2];
        SCOPED_TRACE(testing::Message() << width << "×" << height << " in cells of " << size);
        // Rounded up, so a partly filled last cell counts: 1030 pixels in cells of 4 give 258
        // columns, the last only 2 pixels wide.
        int const columns = (width + size - 1) / size, rows = (height + size - 1) / size;
        DamageGrid grid;
        grid.reset(width, height, size);
        std::vector<char> expected(static_cast<std::size_t>(columns) * rows, 0);
        // Marking takes each cell the box meets, clearing only cells wholly inside it, so a clear
        // can't drop damage outside its box. With cells of 4, a box over x 2 to 8 marks columns 0
        // and 1 but clears only column 1.
        auto cellsOf = [&](PixelBox const& box, bool whole, auto each) {
            int const x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
            int const x1 = std::min(box.x + box.width, width), y1 = std::min(box.y + box.height, height);
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column) {
                    // Cell ends are cut to the frame as the box's are; otherwise a partial edge
                    // cell could never count as inside, and a clear reaching the edge would leave
                    // it set here.
                    int const cx0 = column * size, cy0 = row * size, cx1 = std::min(width, cx0 + size), cy1 = std::min(height, cy0 + size);
                    bool const meets = cx0 < x1 && x0 < cx1 && cy0 < y1 && y0 < cy1;
                    bool const inside = cx0 >= x0 && cx1 <= x1 && cy0 >= y0 && cy1 <= y1;
                    if (whole ? inside : meets)
                        each(static_cast<std::size_t>(row) * columns + column);
                }
        };
        for (int i = 0; i < 60; ++i) {
            // The cast comes before the subtraction because random() is unsigned; positions run
            // from -20 to 19 past the frame, so some boxes are cut and some miss it entirely.
            PixelBox const box { static_cast<int>(random() % (width + 40)) - 20, static_cast<int>(random() % (height + 40)) - 20,
                1 + static_cast<int>(random() % 90), 1 + static_cast<int>(random() % 30) };
            if (i % 4 == 3) {
                grid.clear(box);
                cellsOf(box, true, [&](std::size_t at) { expected[at] = 0; });
            } else {
                grid.mark(box);
                cellsOf(box, false, [&](std::size_t at) { expected[at] = 1; });
            }
        }
        std::vector<PixelBox> boxes;
        grid.boxes(boxes);
        std::vector<int> covered(static_cast<std::size_t>(width) * height, 0);
        for (auto const& box : boxes) {
            // These bounds must hold before the loops below, which index covered with the box's
            // pixels.
            ASSERT_GE(box.x, 0);
            ASSERT_GE(box.y, 0);
            ASSERT_LE(box.x + box.width, width);
            ASSERT_LE(box.y + box.height, height);
            for (int y = box.y; y < box.y + box.height; ++y)
                for (int x = box.x; x < box.x + box.width; ++x)
                    ++covered[static_cast<std::size_t>(y) * width + x];
        }
        // Cell flags are 0 or 1, so a pixel covered twice fails just as a missed one does.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(covered[static_cast<std::size_t>(y) * width + x], expected[static_cast<std::size_t>(y / size) * columns + (x / size)])
                    << "at " << x << "," << y;
        // Rows handed back in parts give the same pixels.
        std::vector<PixelBox> parts;
        // The row ranges are half open and the second call adds to the first's boxes. Only pixels
        // are compared, since a box that crosses the cut comes back as two.
        grid.boxes(parts, 0, rows / 3);
        grid.boxes(parts, rows / 3, rows);
        std::vector<int> partCovered(covered.size(), 0);
        for (auto const& box : parts)
            for (int y = box.y; y < box.y + box.height; ++y)
                for (int x = box.x; x < box.x + box.width; ++x)
                    ++partCovered[static_cast<std::size_t>(y) * width + x];
        EXPECT_EQ(partCovered, covered);
    }
}

// The boxes come out in the same order and shape as a plain walk over the
// cells gives: runs along each row, each joined with the open box above of
// the same columns, else a new box. Rows of 64 cells and not, runs ending on
// and across words' edges, rows cut by the frame's bottom, and marks() on
// every word a box reaches.
TEST(DamageGrid, BoxesAndMarksMatchAPlainWalkOverTheCells)
{
    std::mt19937 random(19);
    for (auto const& sides : std::vector<std::array<int, 3>> { { 768, 40, 4 }, { 1030, 41, 4 }, { 257, 255, 16 }, { 130, 9, 1 } }) {
        int const width = sides[0], height = sides[1], size = sides[2];
        SCOPED_TRACE(testing::Message() << width << "×" << height << " in cells of " << size);
        int const columns = (width + size - 1) / size, rows = (height + size - 1) / size;
        for (int round = 0; round < 40; ++round) {
            DamageGrid grid;
            grid.reset(width, height, size);
            std::vector<char> cells(static_cast<std::size_t>(columns) * rows, 0);
            // Sets the model pixel by pixel, so a cell is set as soon as one of its pixels lies in
            // the box.
            auto const markBoth = [&](PixelBox const& box) {
                grid.mark(box);
                for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, height); ++y)
                    for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, width); ++x)
                        cells[static_cast<std::size_t>(y / size) * columns + (x / size)] = 1;
            };
            // Runs that end just before, on and just after a word's edge, and one to the frame's right.
            for (int column : { 63, 64, 65 })
                markBoth({ (column - 3) * size, 0, 3 * size, size });
            // With 258 columns of 4 this box spans x 1024 to 1032, past the frame's 1030, so both
            // sides have to cut it.
            markBoth({ (columns - 2) * size, (rows - 1) * size, 2 * size, size });
            // Every third box may be up to 600 pixels wide, which in cells of 4 is 150 cells, more
            // than two words of a row.
            for (int i = 0; i < 20; ++i)
                markBoth({ static_cast<int>(random() % (width + 40)) - 20, static_cast<int>(random() % (height + 20)) - 10,
                    1 + static_cast<int>(random() % (i % 3 == 0 ? 600 : 40)), 1 + static_cast<int>(random() % 12) });

            auto const plain = [&](std::vector<PixelBox>& into, int fromRow, int toRow) {
                // Holds indices into the list rather than pointers, which push_back could leave
                // dangling. It starts empty on each call, so no box is joined across the cut or
                // with one already in the list.
                std::vector<std::size_t> open;
                for (int row = fromRow; row < toRow; ++row) {
                    std::vector<std::size_t> stillOpen;
                    for (int column = 0; column < columns;) {
                        int end = column;
                        while (end < columns && cells[static_cast<std::size_t>(row) * columns + end])
                            ++end;
                        if (end == column) {
                            ++column;
                            continue;
                        }
                        int const x0 = column * size, x1 = std::min(width, end * size), y0 = row * size, y1 = std::min(height, y0 + size);
                        // Both edges must match: a run that is wider, narrower or shifted by a
                        // cell starts a new box.
                        auto const above = std::find_if(open.begin(), open.end(), [&](std::size_t at) { return into[at].x == x0 && into[at].width == x1 - x0; });
                        if (above != open.end()) {
                            // Measured to the cut row end: in a frame 41 high with cells of 4, a
                            // box from y 36 that takes in the last row becomes 5 high, not 8.
                            into[*above].height = y1 - into[*above].y;
                            stillOpen.push_back(*above);
                        } else {
                            into.push_back({ x0, y0, x1 - x0, y1 - y0 });
                            stillOpen.push_back(into.size() - 1);
                        }
                        column = end;
                    }
                    // A box not extended in this row is closed, so the same columns marked again
                    // after an empty row start a new box.
                    open = stillOpen;
                }
            };
            // Can be 0 or rows, which leaves one of the two parts empty.
            int const cut = static_cast<int>(random() % (rows + 1));
            // The box put in first must survive untouched, as boxes() adds to the list without
            // clearing it.
            std::vector<PixelBox> found { { 1, 2, 3, 4 } }, expected = found;
            grid.boxes(found, 0, cut);
            grid.boxes(found, cut);
            plain(expected, 0, cut);
            plain(expected, cut, rows);
            ASSERT_EQ(found, expected) << "split at row " << cut;

            for (int i = 0; i < 40; ++i) {
                // Unlike the marked boxes, these may have zero width or height; the loops then
                // visit no pixel and marks() must answer false.
                PixelBox const box { static_cast<int>(random() % (width + 40)) - 20, static_cast<int>(random() % (height + 20)) - 10,
                    static_cast<int>(random() % 700), static_cast<int>(random() % 10) };
                bool any = false;
                for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, height); ++y)
                    for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, width); ++x)
                        any = any || cells[static_cast<std::size_t>(y / size) * columns + (x / size)];
                ASSERT_EQ(grid.marks(box), any) << box.x << "," << box.y << " " << box.width << "×" << box.height;
            }
        }
    }
}

}
}
