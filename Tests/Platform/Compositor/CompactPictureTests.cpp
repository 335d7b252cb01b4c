#include "Platform/Compositor/CompactPicture.hpp"

#include "Platform/Compositor/SpanBlit.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tavras::platform {
namespace {

// A picture of random pixels scaled up by nearest neighbours at a factor
// that is not whole, so blocks come in two sizes.
std::vector<std::uint32_t> scaledUp(int width, int height, double factor, std::mt19937& random)
{
    int const smallWidth = static_cast<int>(width / factor) + 1, smallHeight = static_cast<int>(height / factor) + 1;
    std::vector<std::uint32_t> small(static_cast<std::size_t>(smallWidth) * smallHeight);
    for (auto& pixel : small)
        pixel = random();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[(static_cast<std::size_t>(y) * width) + x]
                = small[(static_cast<std::size_t>(y / factor) * smallWidth) + static_cast<std::size_t>(x / factor)];
    return pixels;
}

// Boxes copied out of a compacted picture, over rows that repeat and rows
// that do not, are the picture's own pixels, and nothing around them moves.
TEST(CompactPicture, BoxesCopiedAreThePicturesPixels)
{
    std::mt19937 random(11);
    int const width = 301, height = 190;
    for (double factor : { 4.5, 6.5, 9.0 }) {
        SCOPED_TRACE(factor);
        auto const pixels = scaledUp(width, height, factor, random);
        CompactPicture compact;
        ASSERT_TRUE(compact.take(pixels.data(), width, height));
        std::vector<std::uint32_t> frame(pixels.size(), 0x12345678);
        std::vector<std::uint32_t> expected = frame;
        for (int i = 0; i < 200; ++i) {
            int const x0 = static_cast<int>(random() % width), y0 = static_cast<int>(random() % height);
            int const x1 = x0 + 1 + static_cast<int>(random() % (width - x0)), y1 = y0 + 1 + static_cast<int>(random() % std::min(40, height - y0));
            compact.copy(frame.data(), width, x0, y0, x1, y1);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    expected[(static_cast<std::size_t>(y) * width) + x] = pixels[(static_cast<std::size_t>(y) * width) + x];
        }
        ASSERT_EQ(frame, expected);
        compact.copy(frame.data(), width, 0, 0, width, height);
        EXPECT_EQ(frame, pixels);
    }
}

// Column and row blocks of the given sizes, the first ones a pixel each,
// of random pixels.
std::vector<std::uint32_t> blocks(std::vector<int> const& columns, std::vector<int> const& rows, std::mt19937& random)
{
    std::vector<std::uint32_t> pixels;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::uint32_t> row;
        for (int run : columns)
            row.insert(row.end(), static_cast<std::size_t>(run), static_cast<std::uint32_t>(random()));
        for (int i = 0; i < rows[r]; ++i)
            pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return pixels;
}

// Every box width, so each tail of one to seven pixels after whole groups of
// eight (and boxes narrower than eight) is written, at every place along the
// row up to the frame's right edge, over columns and rows a pixel each and
// long runs of both, eight at a time and not: the box holds the picture's
// pixels and not one pixel around it changes.
TEST(CompactPicture, EveryBoxWidthCopiesExactlyItsPixels)
{
    std::mt19937 random(3);
    // Twelve single columns, then runs of 9 and 40 pixels; rows likewise.
    std::vector<int> columns(12, 1), rows(6, 1);
    columns.insert(columns.end(), { 9, 40, 9, 1, 9 });
    rows.insert(rows.end(), { 5, 30, 1, 7 });
    int width = 0, height = 0;
    for (int run : columns)
        width += run;
    for (int run : rows)
        height += run;
    auto const pixels = blocks(columns, rows, random);
    CompactPicture compact;
    ASSERT_TRUE(compact.take(pixels.data(), width, height));
    // A frame wider than the picture, so writes past a box's right edge show.
    std::size_t const stride = static_cast<std::size_t>(width) + 3;
    std::vector<std::uint32_t> background(stride * static_cast<std::size_t>(height));
    for (auto& pixel : background)
        pixel = static_cast<std::uint32_t>(random());
    struct Rows {
        int y0, y1;
    };
    // Single rows, a run of single rows, a run cut at both ends, everything.
    for (Rows box : { Rows { 0, 1 }, Rows { 2, 8 }, Rows { 7, 40 }, Rows { 0, height } }) {
        for (int count = 1; count <= 27; ++count) {
            for (int x0 : { 0, 5, 11, 13, 30, width - count }) {
                if (x0 < 0 || x0 + count > width)
                    continue;
                std::vector<std::uint32_t> expected = background;
                for (int y = box.y0; y < box.y1; ++y)
                    for (int x = x0; x < x0 + count; ++x)
                        expected[(static_cast<std::size_t>(y) * stride) + x] = pixels[(static_cast<std::size_t>(y) * width) + x];
                for (bool wide : { true, false }) {
                    SCOPED_TRACE(testing::Message() << "rows " << box.y0 << "-" << box.y1 << " x0 " << x0 << " count " << count << " wide " << wide);
                    allowWideLanes(wide);
                    std::vector<std::uint32_t> frame = background;
                    compact.copy(frame.data(), stride, x0, box.y0, x0 + count, box.y1);
                    ASSERT_EQ(frame, expected);
                }
            }
        }
    }
    allowWideLanes(true);
}

// A picture whose rows or columns mostly differ is not kept: gathering it
// would cost more than copying it.
TEST(CompactPicture, PicturesThatDoNotRepeatAreNotKept)
{
    std::mt19937 random(5);
    int const width = 64, height = 48;
    std::vector<std::uint32_t> noise(static_cast<std::size_t>(width) * height);
    for (auto& pixel : noise)
        pixel = random();
    // Equal rows, but every column differs from the one before.
    std::vector<std::uint32_t> stripes(noise.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            stripes[(static_cast<std::size_t>(y) * width) + x] = noise[static_cast<std::size_t>(x)];
    for (auto const* pixels : { &noise, &stripes }) {
        CompactPicture compact;
        EXPECT_FALSE(compact.take(pixels->data(), width, height));
        EXPECT_TRUE(compact.empty());
    }
}

}
}
