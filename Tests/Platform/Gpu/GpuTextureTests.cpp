/*
 * Checks GPU textures against the system's graphics device: an image uploaded and read back must
 * be unchanged, and a mip chain must have the right length or the texture be refused. Each test
 * first takes the device from one helper and stops there if it gets null.
 */
#include "Platform/Gpu/GpuDevice.hpp"
#include "Platform/Gpu/GpuTexture.hpp"

#include <gtest/gtest.h>

using namespace tavras::platform;

namespace {

// Without a device the tests fail and say why; they never pass unseen.
std::shared_ptr<GpuDevice> deviceOrFailure()
{
    try {
        return GpuDevice::systemDefault();
    } catch (GpuError const& error) {
        ADD_FAILURE() << "No graphics device: " << error.what();
        return nullptr;
    }
}

}

TEST(GpuTexture, ImageRoundTripKeepsRowsTopFirst)
{
    auto device = deviceOrFailure();
    ASSERT_TRUE(device);
    std::vector<std::uint8_t> bytes;
    // Red grows with x and green with y, so a mirrored or upside-down read would not compare
    // equal.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            bytes.insert(bytes.end(), { static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7, 255 });
    auto image = Image::make(5, 3, bytes);
    auto texture = GpuTexture::fromImage(device, *image);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->mipLevels(), 1);
    auto back = texture->readImage();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *image);
    EXPECT_FALSE(texture->readImage(1));
}

TEST(GpuTexture, MipChainsAndRefusals)
{
    struct Case {
        int width, height, asked, levels;
    };
    auto device = deviceOrFailure();
    ASSERT_TRUE(device);
    // Asking for 0 gives the full chain, set by the longer side: 2880 halves 11 times to reach 1,
    // so 12 levels. Asking for more is cut to that chain: 4 × 4 asked 9 gives 3.
    for (auto const& c : std::vector<Case> { { 2880, 1800, 0, 12 }, { 1, 1, 0, 1 }, { 64, 3, 0, 7 }, { 64, 64, 3, 3 }, { 4, 4, 9, 3 } }) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " asked " << c.asked);
        auto texture = GpuTexture::make(device, GpuPixelFormat::rgba8, c.width, c.height, c.asked);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->mipLevels(), c.levels);
    }
    EXPECT_FALSE(GpuTexture::make(device, GpuPixelFormat::rgba8, 0, 4));
    EXPECT_FALSE(GpuTexture::make(device, GpuPixelFormat::rgba8, device->maxTextureSize() + 1, 4));
    EXPECT_FALSE(GpuTexture::make(nullptr, GpuPixelFormat::rgba8, 4, 4));
}
