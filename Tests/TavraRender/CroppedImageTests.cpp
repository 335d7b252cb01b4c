/*
 * Checks that a crop with fractional edges is widened to whole pixels, clipped to the picture and
 * copied byte for byte. The source picture carries its own coordinates in its colours, so the
 * corner pixels of a copy tell which part was taken.
 */
#include "TavraRender/CroppedImage.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

// Each pixel's red and green channels name its column and row.
platform::ImageHandle numbered(int width, int height)
{
    // Coordinates are stored in one byte each, so neither side may exceed 256 pixels.
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bytes.insert(bytes.end(), { static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255 });
    }
    return platform::Image::make(width, height, std::move(bytes));
}

}

TEST(CroppedImage, WidensToWholePixelsAndClipsToThePicture)
{
    auto image = numbered(20, 16);
    struct Case {
        platform::Rect rect;
        std::optional<platform::Rect> pixels;
    };
    // Edges round outwards before clipping: x from 2.5 to 12.5 becomes 2 to 13, which is 11 wide.
    // A rectangle from -4 to 2 keeps 0 to 2. One that starts on the far edge, such as y 16 of 16,
    // or has no size, gives no copy.
    for (auto const& c : std::vector<Case> {
             { { 2.5, 3.2, 10, 10 }, platform::Rect { 2, 3, 11, 11 } },
             { { 0, 0, 20, 1 }, platform::Rect { 0, 0, 20, 1 } },
             { { 15, 10, 30, 30 }, platform::Rect { 15, 10, 5, 6 } },
             { { -4, -4, 6, 6 }, platform::Rect { 0, 0, 2, 2 } },
             { { 4, 4, 0.5, 2 }, platform::Rect { 4, 4, 1, 2 } },
             { { 25, 0, 5, 5 }, std::nullopt },
             { { 0, 16, 5, 5 }, std::nullopt },
             { { 3, 3, 0, 0 }, std::nullopt },
         }) {
        SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height);
        auto copy = croppedCopy(*image, c.rect);
        if (!c.pixels) {
            EXPECT_FALSE(copy);
            continue;
        }
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->width, static_cast<int>(c.pixels->width));
        EXPECT_EQ(copy->height, static_cast<int>(c.pixels->height));
        EXPECT_EQ(copy->pixel(0, 0)[0], c.pixels->x);
        EXPECT_EQ(copy->pixel(0, 0)[1], c.pixels->y);
        // The far edge is exclusive, so the first case ends at column 2 + 11 - 1 = 12.
        EXPECT_EQ(copy->pixel(copy->width - 1, copy->height - 1)[0], c.pixels->maxX() - 1);
        EXPECT_EQ(copy->pixel(copy->width - 1, copy->height - 1)[1], c.pixels->maxY() - 1);
    }
}

TEST(CroppedImage, KeepsPremultipliedPixelsAsTheyAre)
{
    // The first pixel is translucent, so dividing by alpha and multiplying again could change its
    // bytes.
    auto image = platform::Image::make(2, 1, { 10, 20, 30, 40, 200, 100, 50, 255 });
    auto copy = croppedCopy(*image, { 0, 0, 2, 1 });
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->bytes, image->bytes);
}
