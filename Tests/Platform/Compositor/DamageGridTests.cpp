#include "Platform/Compositor/DamageGrid.hpp"

#include <gtest/gtest.h>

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
    std::mt19937 random(7);
    for (auto const& sides : std::vector<std::array<int, 3>> { { 300, 97, 4 }, { 1030, 40, 4 }, { 257, 255, 16 }, { 64, 64, 1 } }) {
        int const width = sides[0], height = sides[1], size = sides[2];
        SCOPED_TRACE(testing::Message() << width << "×" << height << " in cells of " << size);
        int const columns = (width + size - 1) / size, rows = (height + size - 1) / size;
        DamageGrid grid;
        grid.reset(width, height, size);
        std::vector<char> expected(static_cast<std::size_t>(columns) * rows, 0);
        auto cellsOf = [&](PixelBox const& box, bool whole, auto each) {
            int const x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
            int const x1 = std::min(box.x + box.width, width), y1 = std::min(box.y + box.height, height);
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < columns; ++column) {
                    int const cx0 = column * size, cy0 = row * size, cx1 = std::min(width, cx0 + size), cy1 = std::min(height, cy0 + size);
                    bool const meets = cx0 < x1 && x0 < cx1 && cy0 < y1 && y0 < cy1;
                    bool const inside = cx0 >= x0 && cx1 <= x1 && cy0 >= y0 && cy1 <= y1;
                    if (whole ? inside : meets)
                        each(static_cast<std::size_t>(row) * columns + column);
                }
        };
        for (int i = 0; i < 60; ++i) {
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
            ASSERT_GE(box.x, 0);
            ASSERT_GE(box.y, 0);
            ASSERT_LE(box.x + box.width, width);
            ASSERT_LE(box.y + box.height, height);
            for (int y = box.y; y < box.y + box.height; ++y)
                for (int x = box.x; x < box.x + box.width; ++x)
                    ++covered[static_cast<std::size_t>(y) * width + x];
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(covered[static_cast<std::size_t>(y) * width + x], expected[static_cast<std::size_t>(y / size) * columns + (x / size)])
                    << "at " << x << "," << y;
        // Rows handed back in parts give the same pixels.
        std::vector<PixelBox> parts;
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

}
}
