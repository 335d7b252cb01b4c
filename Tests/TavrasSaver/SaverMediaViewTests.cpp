/*
 * Builds a saver view on gradient, picture or video content and checks which of its layers shows
 * and when a video may play. Pictures are decoded in the background once layout asks for them, so
 * those tests lay out first and then pump until a result or a log message appears. Playback needs
 * two things at once, wantsAnimation and a window, and the video tests supply them in either
 * order. The frame and gravity functions are static and are checked as plain arithmetic.
 */
#include "TavrasSaver/SaverMediaView.hpp"

#include "TavraRender/ColorBridge.hpp"
#include "TavrasSaver/SaverFixture.hpp"
#include "TavrasSaver/VideoFixture.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(SaverMediaView, GradientFromTheAccent)
{
    auto view = SaverMediaView::make({ 0, 0, 100, 100 }, SaverMediaView::Gradient {}, { 156, 123, 255, 255 });
    // The two stops are 15% and 55% of the accent, rounded, at full alpha: 156 gives 23.4, so
    // 0x17, and 85.8, so 0x56.
    EXPECT_EQ(view->gradientLayer()->colors(), (std::vector { cgColor({ 0x17, 0x12, 0x26, 255 }), cgColor({ 0x56, 0x44, 0x8C, 255 }) }));
    EXPECT_EQ(view->gradientLayer()->startPoint(), (platform::Point { 0.5, 0 }));
    EXPECT_EQ(view->gradientLayer()->endPoint(), (platform::Point { 0.5, 1 }));
    EXPECT_TRUE(view->layer()->masksToBounds());
}

TEST(SaverMediaView, VideoFrameAndGravity)
{
    platform::Rect const bounds { 0, 0, 1000, 800 };
    // The frame is enlarged and shifted so that the crop alone fills the bounds: 1000 / 0.5 = 2000
    // wide, moved left by 0.25 × 2000 = 500, and likewise 1600 high, moved by 400.
    EXPECT_EQ(SaverMediaView::videoFrame(bounds, CropRect { 0.25, 0.25, 0.5, 0.5 }), (platform::Rect { -500, -400, 2000, 1600 }));
    EXPECT_EQ(SaverMediaView::videoFrame(bounds, std::nullopt), bounds);
    EXPECT_EQ(SaverMediaView::videoFrame(bounds, CropRect { 0, 0, 1, 1 }), bounds);
    // A crop width below 0.02 is taken as 0.02, so 0.01 gives a frame 50000 wide, not 100000.
    EXPECT_EQ(SaverMediaView::videoFrame(bounds, CropRect { 0, 0, 0.01, 1 }).width, 1000 / 0.02);
    // A real crop needs plain resize, since letterboxing inside the enlarged frame would shift the
    // crop. A crop of the whole picture counts as none, and then the fit decides.
    EXPECT_EQ(SaverMediaView::videoGravity(MediaFit::fit, CropRect { 0.25, 0.25, 0.5, 0.5 }), platform::VideoGravity::resize);
    EXPECT_EQ(SaverMediaView::videoGravity(MediaFit::center, std::nullopt), platform::VideoGravity::resizeAspectFill);
    EXPECT_EQ(SaverMediaView::videoGravity(MediaFit::fit, CropRect { 0, 0, 1, 1 }), platform::VideoGravity::resizeAspect);
}

TEST(SaverMediaView, PictureReplacesTheGradientAndOnlyTheNewestRequestCounts)
{
    test::SaverFixture folder;
    folder.writePicture("a.png", 64, 48);
    auto view = SaverMediaView::make({ 0, 0, 200, 100 }, SaverMediaView::Picture { folder.snapshotFolder / "a.png", MediaFit::fit, std::nullopt }, {});
    EXPECT_EQ(view->contentLayer()->contentsGravity(), platform::ContentsGravity::resizeAspect);
    view->layoutSubtreeIfNeeded();
    view->setFrame({ 0, 0, 300, 100 });
    view->layoutSubtreeIfNeeded();
    // Each layout at a new size asks for another decode, so the request made at width 200 is
    // already superseded.
    EXPECT_EQ(view->generation(), 2);
    ASSERT_TRUE(test::pumpUntil([&] { return view->contentLayer()->contents() != nullptr; }));
    EXPECT_TRUE(view->gradientLayer()->isHidden());
    // Not in a window: the content layer's time stands still.
    EXPECT_EQ(view->contentLayer()->speed(), 0);
}

TEST(SaverMediaView, PictureThatDoesNotDecodeLeavesTheGradient)
{
    test::SaverFixture folder;
    folder.writeText("bad.png", "nothing");
    auto view = SaverMediaView::make({ 0, 0, 200, 100 }, SaverMediaView::Picture { folder.snapshotFolder / "bad.png", MediaFit::fill, std::nullopt }, {});
    view->layoutSubtreeIfNeeded();
    // Contents stay null on failure, so the log message is what tells the test that decoding has
    // ended.
    ASSERT_TRUE(test::pumpUntil([] { return test::logHas("saver: couldn't decode the backdrop picture; showing the gradient"); }));
    EXPECT_FALSE(view->gradientLayer()->isHidden());
    EXPECT_EQ(view->contentLayer()->contents(), nullptr);
}

TEST(SaverMediaView, VideoPlaysOnlyWhenWantedInAWindow)
{
    test::VirtualClock clock;
    auto view = SaverMediaView::make({ 0, 0, 200, 100 }, SaverMediaView::Video { "/nowhere/clip.mp4", MediaFit::fill, std::nullopt }, {});
    ASSERT_TRUE(view->player());
    EXPECT_TRUE(view->player()->isMuted());
    EXPECT_TRUE(view->gradientLayer()->isHidden());
    view->wantsAnimation = true;
    view->applyPlayback();
    EXPECT_EQ(view->player()->rate(), 0);
    auto window = platform::Window::make(nullptr);
    // Joining the window starts playback by itself, without a second applyPlayback.
    window->setContentView(view);
    EXPECT_EQ(view->player()->rate(), 1);
    view->suspend();
    EXPECT_FALSE(view->player());
    EXPECT_TRUE(view->gradientLayer()->isHidden());
}

TEST(SaverMediaView, VideoFramesReachThePlayerLayer)
{
    test::VirtualClock clock;
    test::SaverFixture folder;
    ASSERT_TRUE(test::writeVideo(folder.snapshotFolder / "clip.mp4"));
    auto view = SaverMediaView::make({ 0, 0, 64, 48 }, SaverMediaView::Video { folder.snapshotFolder / "clip.mp4", MediaFit::fill, std::nullopt }, {});
    auto window = platform::Window::make(nullptr);
    window->setContentView(view);
    view->layoutSubtreeIfNeeded();
    view->wantsAnimation = true;
    view->applyPlayback();
    // The clip holds 20 frames at 10 a second, so half a second falls well inside its two seconds.
    platform::RunLoop::main().runUntil(0.5);
    auto picture = view->playerLayer()->contents();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(view->playerLayer()->frame(), (platform::Rect { 0, 0, 64, 48 }));
}
