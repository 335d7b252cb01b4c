#include "Platform/Compositor/CompactPicture.hpp"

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
