/*
 * Checks the fog and cloud strips that slide across a screen. A strip is twice as wide as the view
 * and its picture repeats halfway, so moving it by one view width ends on the same image and the
 * loop shows no jump. The tests cover the size and motion of the bands, then the drawing and
 * caching of the pictures.
 */
#include "TavraRender/DriftingBands.hpp"

#include "Platform/Layers/Animation.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(DriftingBands, FogOnADenseDisplayDrawsAtOneAndAHalf)
{
    auto fog = DriftingBands::makeFog({ 1440, 900 }, 2);
    EXPECT_EQ(fog->actions(), (std::set<std::string> { "opacity", "hidden" }));
    auto bands = fog->sublayers();
    ASSERT_EQ(bands.size(), 2U);
    auto const& first = *bands[0];
    // The strip is 2 × 1440 wide and 0.2 × 900 high. Its picture has 1.5 pixels per point although
    // the display has 2, hence 4320 × 270.
    EXPECT_EQ(first.bounds(), (platform::Rect { 0, 0, 2880, 180 }));
    EXPECT_EQ(first.position(), (platform::Point { 1440, 72 }));
    EXPECT_EQ(first.contents()->width, 4320);
    EXPECT_EQ(first.contents()->height, 270);
    EXPECT_EQ(first.opacity(), 1);
    auto drift = std::dynamic_pointer_cast<platform::BasicAnimation const>(first.animation("drift"));
    ASSERT_TRUE(drift);
    EXPECT_EQ(drift->keyPath, "position.x");
    EXPECT_EQ(drift->fromValue, platform::AnimationValue(1440.0));
    EXPECT_EQ(drift->toValue, platform::AnimationValue(0.0));
    EXPECT_EQ(drift->duration, 180);
    EXPECT_EQ(drift->preferredFrameRateRange, (platform::FrameRateRange { 5, 10, 10 }));
    // The second fog band runs the other way, from 0 to 1440, so the two slide across each other.
    auto back = std::dynamic_pointer_cast<platform::BasicAnimation const>(bands[1]->animation("drift"));
    EXPECT_EQ(back->fromValue, platform::AnimationValue(0.0));
    EXPECT_EQ(back->toValue, platform::AnimationValue(1440.0));
}

TEST(DriftingBands, CloudsSitHighAndDriftOneWay)
{
    auto clouds = DriftingBands::makeClouds({ 1260, 800 }, 1);
    auto bands = clouds->sublayers();
    ASSERT_EQ(bands.size(), 2U);
    EXPECT_FLOAT_EQ(bands[0]->opacity(), 0.7F);
    EXPECT_FLOAT_EQ(bands[1]->opacity(), 0.85F);
    EXPECT_DOUBLE_EQ(bands[0]->position().y, 0.9 * 800);
    // Unlike the fog, both cloud bands end at 0 and so move in the same direction.
    for (auto const& band : bands)
        EXPECT_EQ(std::dynamic_pointer_cast<platform::BasicAnimation const>(band->animation("drift"))->toValue, platform::AnimationValue(0.0));
}

TEST(DriftingBands, PicturesAreSeededCachedAndSeamless)
{
    EXPECT_EQ(DriftingBands::cacheKey(DriftingBands::Picture::fog, { 1440, 180 }, 1, 1.5), "fogImage 1440.0x180.0 1 1.5");
    auto drawn = DriftingBands::drawCloudImage({ 500, 120 }, 11, 1);
    auto cached = DriftingBands::image(DriftingBands::Picture::cloud, { 500, 120 }, 11, 1);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(*drawn, *cached);
    // This compares the handles, not the pixels: a second request must return the very same
    // picture.
    EXPECT_EQ(cached, DriftingBands::image(DriftingBands::Picture::cloud, { 500, 120 }, 11, 1));
    EXPECT_NE(*drawn, *DriftingBands::drawCloudImage({ 500, 120 }, 12, 1));

    auto fog = DriftingBands::drawFogImage({ 300, 60 }, 2, 1);
    ASSERT_EQ(fog->width, 600);
    int visible = 0;
    for (int y = 0; y < fog->height; ++y) {
        for (int x = 0; x < 300; ++x) {
            // Column x must match column x + 300 in all four channels. A difference of 1 is
            // allowed for rounding.
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(fog->pixel(x, y)[c], fog->pixel(x + 300, y)[c], 1) << x << "," << y;
            visible += fog->pixel(x, y)[3] > 0 ? 1 : 0;
        }
    }
    // An empty picture would pass the comparison above, so more than a quarter of the half, 4500
    // pixels, must be visible.
    EXPECT_GT(visible, 300 * 60 / 4);
}
