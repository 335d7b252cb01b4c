/*
 * Checks how a picture file turns into what a layer shows: the frames and durations decoded from
 * it, the size they are decoded at, the crop, and the animation that show() adds when there are
 * several frames. Ready-made pictures come from the source tree; those that need a certain size or
 * broken contents are written to a temporary folder.
 */
#include "TavrasSaver/SaverFrames.hpp"

#include "Platform/Layers/Layer.hpp"
#include "TavrasSaver/SaverFixture.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

// Built from the source folder's path, so the tests do not depend on the directory they are
// started in.
std::filesystem::path fixture(char const* name)
{
    return std::filesystem::path(TAVRAS_SOURCE_DIR) / "Tests/Platform/Fixtures/Images" / name;
}

}

TEST(SaverFrames, StillPictureIsOneFrameWithoutAnimation)
{
    auto frames = SaverFrames::decode(fixture("still.png"), 2000, std::nullopt, 240);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->frames.size(), 1U);
    EXPECT_EQ(frames->durations, std::vector<double> { 0.1 });
    auto layer = platform::Layer::make();
    frames->show(*layer);
    EXPECT_EQ(layer->contents(), frames->frames.front());
    EXPECT_TRUE(layer->animationKeys().empty());
}

TEST(SaverFrames, AnimatedGIFFlipsThroughItsFrames)
{
    auto frames = SaverFrames::decode(fixture("animated.gif"), 2000, std::nullopt, 240);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->frames.size(), 3U);
    // Delays of 0 and 0.01 seconds show for 0.1.
    EXPECT_EQ(frames->durations, (std::vector<double> { 0.1, 0.1, 0.2 }));
    auto layer = platform::Layer::make();
    frames->show(*layer);
    auto animation = std::dynamic_pointer_cast<platform::KeyframeAnimation const>(layer->animation("frames"));
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->keyTimes.size(), 3U);
    // A key time is the frame's start as a share of the whole 0.4 seconds: 0.1 / 0.4 = 0.25, then
    // 0.2 / 0.4 = 0.5.
    EXPECT_DOUBLE_EQ(animation->keyTimes[1], 0.25);
    EXPECT_DOUBLE_EQ(animation->keyTimes[2], 0.5);
    EXPECT_DOUBLE_EQ(animation->duration, 0.4);
    EXPECT_EQ(animation->calculationMode, platform::CalculationMode::discrete);
    EXPECT_EQ(animation->preferredFrameRateRange.preferred, 20);

    // A limit of 0 acts like 1: the first frame is still decoded.
    for (int limit : { 1, 0 }) {
        auto first = SaverFrames::decode(fixture("animated.gif"), 2000, std::nullopt, limit);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->frames.size(), 1U);
    }
}

TEST(SaverFrames, TargetSizeFollowsScreenCropAndBudget)
{
    struct Case {
        int maxPixelSize;
        std::optional<CropRect> crop;
        int frames, width, height;
        int target;
    };
    // With 200 frames the size shrinks to 354, about 25 million pixels in all. A single picture is
    // not enlarged past its own 1000, and 5 is raised to 16. A crop to half the size doubles 300
    // to 600, a crop to the whole leaves it, and an unknown size of 0 × 0 falls back to the limit.
    for (auto const& c : std::vector<Case> {
             { 2000, std::nullopt, 200, 1000, 1000, 354 },
             { 2000, std::nullopt, 1, 1000, 1000, 1000 },
             { 5, std::nullopt, 1, 1000, 1000, 16 },
             { 300, CropRect { 0.25, 0.25, 0.5, 0.5 }, 1, 4000, 3000, 600 },
             { 300, CropRect { 0, 0, 1, 1 }, 1, 4000, 3000, 300 },
             { 300, std::nullopt, 1, 0, 0, 300 },
         }) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(SaverFrames::targetSize(c.maxPixelSize, c.crop, c.frames, c.width, c.height), c.target);
    }
}

TEST(SaverFrames, CropCutsTheDecodedPicture)
{
    test::SaverFixture folder;
    folder.writePicture("wide.png", 400, 200);
    // The target grows from 100 to 200, so the picture is decoded at 200 × 100, and half of each
    // side leaves 100 × 50.
    auto frames = SaverFrames::decode(folder.snapshotFolder / "wide.png", 100, CropRect { 0.5, 0, 0.5, 0.5 }, 1);
    ASSERT_TRUE(frames);
    // Decoded at twice the size for the half-size crop, then cut.
    EXPECT_EQ(frames->frames.front()->width, 100);
    EXPECT_EQ(frames->frames.front()->height, 50);
}

TEST(SaverFrames, UnreadableFilesGiveNothing)
{
    test::SaverFixture folder;
    folder.writeText("broken.png", "not a picture");
    // Bytes that are no picture and a path without a file both give an empty result, not an
    // exception.
    EXPECT_FALSE(SaverFrames::decode(folder.snapshotFolder / "broken.png", 100, std::nullopt, 1));
    EXPECT_FALSE(SaverFrames::decode(folder.snapshotFolder / "missing.png", 100, std::nullopt, 1));
}
