/*
 * Checks the steps that turn an image into a 32 × 32 RGBA grid of 4096 bytes. Source bytes go
 * through downsample, which gives no grid when there is nothing to draw; the tests then pass the
 * grid to finish, which changes it in place, and to isSane, which judges the result. medianCut and
 * upscale are called on their own with hand-made input. Colours are compared exactly, so the
 * expected numbers depend on how the code rounds.
 */
#include "TavraKit/PixelArt.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace tavras;
using PixelArt::Bytes;

namespace {

Bytes solid(std::int64_t width, std::int64_t height, std::array<std::uint8_t, 4> pixel)
{
    Bytes bytes;
    for (std::int64_t i = 0; i < width * height; ++i)
        bytes.insert(bytes.end(), pixel.begin(), pixel.end());
    return bytes;
}

// Reads one pixel of a 32-wide, row-major grid: (2, 10) starts at byte (10 * 32 + 2) * 4 = 1288.
// Nothing is bounds-checked, so x and y must lie in 0 to 31 and the grid must be full size.
std::array<std::uint8_t, 4> at(Bytes const& grid, std::int64_t x, std::int64_t y)
{
    auto const i = static_cast<std::size_t>((y * 32 + x) * 4);
    return { grid[i], grid[i + 1], grid[i + 2], grid[i + 3] };
}

}

TEST(PixelArt, DownsampleRefusesWhatHasNoSubject)
{
    EXPECT_EQ(PixelArt::downsample(solid(4, 4, { 0, 0, 0, 0 }), 4, 4), std::nullopt);
    EXPECT_EQ(PixelArt::downsample(solid(4, 4, { 9, 9, 9, 255 }), 0, 4), std::nullopt);
    // Twelve pixels give 48 bytes, while the stated 4 × 4 size needs 64.
    EXPECT_EQ(PixelArt::downsample(solid(4, 3, { 9, 9, 9, 255 }), 4, 4), std::nullopt) << "too few bytes";
}

TEST(PixelArt, OnePixelFillsTheContentSquare)
{
    auto grid = PixelArt::downsample(solid(1, 1, { 200, 40, 40, 255 }), 1, 1);
    ASSERT_TRUE(grid);
    for (std::int64_t y = 0; y < 32; ++y) {
        for (std::int64_t x = 0; x < 32; ++x) {
            // The content square is 26 pixels wide, which leaves a border of 3 on each side, room
            // for the outline that finish adds.
            bool const inside = x >= 3 && x <= 28 && y >= 3 && y <= 28;
            EXPECT_EQ(at(*grid, x, y), (inside ? std::array<std::uint8_t, 4> { 200, 40, 40, 255 } : std::array<std::uint8_t, 4> {})) << x << "," << y;
        }
    }

    PixelArt::finish(*grid);
    EXPECT_EQ(at(*grid, 10, 10), (std::array<std::uint8_t, 4> { 200, 40, 40, 255 }));
    EXPECT_EQ(at(*grid, 2, 10), (std::array<std::uint8_t, 4> { 90, 18, 18, 255 })) << "outline = colour × 0.45";
    EXPECT_EQ(at(*grid, 2, 2), (std::array<std::uint8_t, 4> {})) << "diagonals are not outlined";
    int outline = 0;
    for (std::int64_t y = 0; y < 32; ++y) {
        for (std::int64_t x = 0; x < 32; ++x)
            outline += at(*grid, x, y) == std::array<std::uint8_t, 4> { 90, 18, 18, 255 };
    }
    // Four sides of 26 pixels make 104; outlined corners would bring it to 108.
    EXPECT_EQ(outline, 104);
    EXPECT_TRUE(PixelArt::isSane(*grid));
}

TEST(PixelArt, WideSubjectHasHalfCoveredEdges)
{
    auto grid = PixelArt::downsample(solid(52, 26, { 255, 255, 255, 255 }), 52, 26);
    ASSERT_TRUE(grid);
    EXPECT_EQ(at(*grid, 3, 8)[3], 0);
    // The subject is halved to 26 × 13 and centred, so it spans rows 9.5 to 22.5. Rows 9 and 22
    // are half covered, and 255 / 2 = 127.5 rounds to 128.
    EXPECT_EQ(at(*grid, 3, 9)[3], 128);
    EXPECT_EQ(at(*grid, 3, 10)[3], 255);
    EXPECT_EQ(at(*grid, 28, 22)[3], 128);
    EXPECT_EQ(at(*grid, 29, 15)[3], 0);
    PixelArt::finish(*grid);
    EXPECT_EQ(at(*grid, 3, 9)[3], 255) << "128 is kept";
}

TEST(PixelArt, FaintSubjectsAreBoxedThenCleared)
{
    Bytes faint = solid(8, 8, {});
    // Alpha 100 is enough to count as a subject and be enlarged, but it is below the 128 that
    // finish keeps, so the grid ends up empty.
    faint[(3 * 8 + 3) * 4 + 3] = 100;
    faint[(3 * 8 + 3) * 4] = 50;
    auto grid = PixelArt::downsample(faint, 8, 8);
    ASSERT_TRUE(grid);
    EXPECT_EQ(at(*grid, 15, 15)[3], 100);
    PixelArt::finish(*grid);
    EXPECT_EQ(*grid, Bytes(4096, 0));
    EXPECT_FALSE(PixelArt::isSane(*grid));
}

TEST(PixelArt, PaletteHoldsFourteenColoursAndTheOutline)
{
    Bytes grid(4096, 0);
    // Twenty rows of one colour each exceed the palette, so finish has to merge some of them.
    for (int i = 0; i < 20; ++i) {
        for (int x = 0; x < 20; ++x) {
            auto const p = static_cast<std::size_t>(((i + 6) * 32 + x + 6) * 4);
            grid[p] = static_cast<std::uint8_t>(i * 12);
            grid[p + 1] = static_cast<std::uint8_t>(255 - i * 12);
            grid[p + 2] = static_cast<std::uint8_t>((i * 37) % 256);
            grid[p + 3] = 255;
        }
    }
    PixelArt::finish(grid);
    std::set<std::array<std::uint8_t, 3>> colours;
    for (std::size_t i = 0; i < 1024; ++i) {
        if (grid[i * 4 + 3] == 255)
            colours.insert({ grid[i * 4], grid[i * 4 + 1], grid[i * 4 + 2] });
        else
            EXPECT_EQ(grid[i * 4 + 3], 0);
    }
    EXPECT_LE(colours.size(), 15u);
    // The lower bound catches a reduction that merges far more than it must.
    EXPECT_GE(colours.size(), 10u);
    EXPECT_TRUE(PixelArt::isSane(grid));
}

TEST(PixelArt, MedianCutSplitsTheWidestChannel)
{
    std::map<std::int64_t, PixelArt::Colour> colours { { 0, { 0, 0, 0 } }, { 1, { 10, 0, 0 } }, { 2, { 100, 50, 0 } }, { 3, { 110, 50, 0 } } };
    auto const two = PixelArt::medianCut(colours, 2);
    // Red spans 110 and green only 50, so the cut falls on red between 10 and 100. Each half
    // becomes its mean: (0 + 10) / 2 = 5 and (100 + 110) / 2 = 105.
    EXPECT_EQ(two.at(0), (PixelArt::Colour { 5, 0, 0 }));
    EXPECT_EQ(two.at(3), (PixelArt::Colour { 105, 50, 0 }));
    EXPECT_EQ(PixelArt::medianCut(colours, 1).at(2), (PixelArt::Colour { 55, 25, 0 }));
    // Equal colours leave no channel to split, however many entries are allowed.
    auto const flat = PixelArt::medianCut({ { 5, { 1, 2, 3 } }, { 9, { 1, 2, 3 } } }, 14);
    EXPECT_EQ(flat.at(9), (PixelArt::Colour { 1, 2, 3 }));
}

TEST(PixelArt, OutlineDoesNotWrap)
{
    Bytes grid(4096, 0);
    auto set = [&](std::size_t x, std::size_t y, std::uint8_t v) {
        auto const p = (y * 32 + x) * 4;
        grid[p] = v;
        grid[p + 1] = v;
        grid[p + 2] = v;
        grid[p + 3] = 255;
    };
    set(31, 5, 200);
    set(10, 31, 100);
    PixelArt::finish(grid);
    // In the flat array (31, 5) is followed by (0, 6), so a missing edge check on x would show up
    // there.
    EXPECT_EQ(at(grid, 0, 6)[3], 0);
    EXPECT_EQ(at(grid, 10, 0)[3], 0);
    // This pixel touches only the 200 one, yet it gets 100 × 0.45 = 45 and not 90.
    EXPECT_EQ(at(grid, 30, 5), (std::array<std::uint8_t, 4> { 45, 45, 45, 255 })) << "outline from the darker colour";
}

TEST(PixelArt, SanityRules)
{
    struct Case {
        char const* name;
        std::size_t opaque;
        std::array<std::uint8_t, 3> first, second;
        bool sane;
    };
    // The first two cases differ by a single opaque pixel, which pins the smallest accepted count
    // at 82 of 1024.
    for (auto const& c : std::vector<Case> {
             { "fine", 82, { 200, 40, 40 }, { 90, 18, 18 }, true },
             { "too few pixels", 81, { 200, 40, 40 }, { 90, 18, 18 }, false },
             { "all near black", 200, { 23, 10, 0 }, { 0, 0, 0 }, false },
             { "all near white", 200, { 233, 240, 255 }, { 255, 255, 255 }, false },
             { "one colour", 200, { 200, 40, 40 }, { 200, 40, 40 }, false },
         }) {
        SCOPED_TRACE(c.name);
        Bytes grid(4096, 0);
        for (std::size_t i = 0; i < c.opaque; ++i) {
            auto const& rgb = i % 2 ? c.second : c.first;
            std::copy(rgb.begin(), rgb.end(), grid.begin() + static_cast<std::ptrdiff_t>(i * 4));
            grid[i * 4 + 3] = 255;
        }
        EXPECT_EQ(PixelArt::isSane(grid), c.sane);
    }
    EXPECT_FALSE(PixelArt::isSane(Bytes(4095, 255)));
}

TEST(PixelArt, UpscaleByNearestNeighbour)
{
    Bytes grid(4096);
    for (std::size_t i = 0; i < grid.size(); ++i)
        grid[i] = static_cast<std::uint8_t>(i / 4);
    EXPECT_EQ(PixelArt::upscale(grid, 32), grid);
    auto const doubled = PixelArt::upscale(grid, 64);
    ASSERT_EQ(doubled.size(), 64u * 64 * 4);
    EXPECT_EQ(doubled[(1 * 64 + 3) * 4], grid[(0 * 32 + 1) * 4]);
    auto const larger = PixelArt::upscale(grid, 48);
    // Column x reads source column x * 32 / 48, rounded down: 0 and 1 read 0, and 2 reads 1.
    EXPECT_EQ(larger[0 * 4], grid[0]);
    EXPECT_EQ(larger[1 * 4], grid[0]);
    EXPECT_EQ(larger[2 * 4], grid[1 * 4]);
    EXPECT_TRUE(PixelArt::upscale(grid, 0).empty());

    Bytes shortGrid(4095, 7);
    EXPECT_TRUE(PixelArt::upscale(shortGrid, 64).empty());
    // finish leaves a grid of the wrong size as it was.
    PixelArt::finish(shortGrid);
    EXPECT_EQ(shortGrid, Bytes(4095, 7));
}
