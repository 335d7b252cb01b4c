/*
 * Runs a slideshow on a virtual clock and checks which slide is up at given moments. Show prepares
 * the files, window and view and starts playback; runTo then takes absolute clock readings, not
 * waits. settle has to come before the clock moves, because decoding takes real time while slide
 * changes follow the virtual clock. The tests read the index, layers, animations and pending step
 * at the edges of an interval, also across a pause and a suspend.
 */
#include "TavrasSaver/SaverSlideshowView.hpp"

#include "Platform/Layers/MediaClock.hpp"
#include "TavrasSaver/SaverFixture.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

// Members are built from the top down and destroyed from the bottom up, so the clock and folder
// exist before the view and outlast it.
struct Show {
    test::VirtualClock clock;
    test::SaverFixture folder;
    std::shared_ptr<platform::Window> window = platform::Window::make(nullptr);
    std::shared_ptr<SaverSlideshowView> view;

    Show(std::vector<std::string> const& files, std::optional<double> seconds, bool still = false)
    {
        std::vector<SaverSlideshowView::Slide> slides;
        std::uint8_t red = 10;
        for (auto const& file : files) {
            // Names starting with "bad" get text that cannot decode; the others get red values 50,
            // 90, 130 and so on, so the pictures differ.
            if (file.starts_with("bad"))
                folder.writeText(file, "no picture");
            else
                folder.writePicture(file, 32, 24, red += 40);
            slides.push_back({ folder.snapshotFolder / file, MediaFit::fill, std::nullopt });
        }
        view = SaverSlideshowView::make({ 0, 0, 320, 200 }, std::move(slides), seconds, still);
        window->setContentView(view);
        view->wantsAnimation = true;
        view->applyPlayback();
        view->layoutSubtreeIfNeeded();
    }

    void settle()
    {
        // A failed ASSERT_TRUE returns from the enclosing function, which must therefore return
        // void.
        ASSERT_TRUE(test::pumpUntil([&] { return !view->isDecoding(); }));
    }
    void runTo(double t)
    {
        settle();
        platform::RunLoop::main().runUntil(t);
    }
};

}

TEST(SaverSlideshowView, SecondsPerSlideAreClamped)
{
    // No value means 20; 2 is raised to the minimum of 5 and 1000 lowered to the maximum of 600.
    for (auto [given, seconds] : std::vector<std::pair<std::optional<double>, double>> { { std::nullopt, 20 }, { 2, 5 }, { 1000, 600 } })
        EXPECT_EQ(SaverSlideshowView::make({}, {}, given, false)->seconds(), seconds);
}

TEST(SaverSlideshowView, ChangesFadeAndCleanUpOnTime)
{
    Show show({ "a.png", "b.png", "c.png" }, 20);
    show.settle();
    ASSERT_EQ(show.view->currentIndex(), 0U);
    // The first slide has nothing to fade from, so the pan is its only animation.
    EXPECT_TRUE(show.view->currentLayer()->animationKeys() == std::vector<std::string> { "kenBurns" });
    EXPECT_EQ(show.view->pendingStep(), SaverSlideshowView::Step::advance);

    show.runTo(19.9);
    EXPECT_EQ(show.view->currentIndex(), 0U);
    show.runTo(20);
    EXPECT_EQ(show.view->currentIndex(), 1U);
    // At the change both layers are present; two seconds later the old one has been removed.
    EXPECT_TRUE(show.view->previousLayer());
    EXPECT_TRUE(show.view->currentLayer()->animation("fade"));
    show.runTo(22);
    EXPECT_FALSE(show.view->previousLayer());
    // The interval runs from the change at 20, not from the end of the fade, so the next change
    // falls at 40.
    show.runTo(39.9);
    EXPECT_EQ(show.view->currentIndex(), 1U);
    show.runTo(40);
    EXPECT_EQ(show.view->currentIndex(), 2U);
}

TEST(SaverSlideshowView, SkipsSlidesThatDoNotDecode)
{
    Show show({ "a.png", "bad.png", "c.png" }, 5);
    // A slide that fails costs no time of its own: at 5 seconds the show goes straight from index
    // 0 to 2.
    show.runTo(5);
    EXPECT_EQ(show.view->currentIndex(), 2U);
}

TEST(SaverSlideshowView, RemainingTimeSurvivesAPause)
{
    Show show({ "a.png", "b.png" }, 20);
    show.runTo(15);
    show.view->wantsAnimation = false;
    show.view->applyPlayback();
    EXPECT_FALSE(show.view->hasTimer());
    EXPECT_NEAR(show.view->secondsUntilStep(), 5, 1e-9);
    EXPECT_EQ(show.view->stage()->speed(), 0);
    // A minute passes while paused and uses up none of the 5 seconds left, so the change falls at
    // 75 + 5 = 80.
    platform::MediaClock::setVirtualTime(75);
    show.view->wantsAnimation = true;
    show.view->applyPlayback();
    show.runTo(79.9);
    EXPECT_EQ(show.view->currentIndex(), 0U);
    show.runTo(80);
    EXPECT_EQ(show.view->currentIndex(), 1U);
}

TEST(SaverSlideshowView, OneSlideLoopsItsPanAndNeverSchedules)
{
    Show show({ "a.png" }, 10);
    show.settle();
    ASSERT_TRUE(show.view->currentLayer());
    EXPECT_FALSE(show.view->pendingStep());
    EXPECT_FALSE(show.view->hasTimer());
    auto kenBurns = std::dynamic_pointer_cast<platform::BasicAnimation const>(show.view->currentLayer()->animation("kenBurns"));
    ASSERT_TRUE(kenBurns);
    EXPECT_TRUE(kenBurns->autoreverses);
    EXPECT_EQ(kenBurns->duration, 10);

    // Still drops only the pan: slides go on changing and fading.
    Show still({ "a.png", "b.png" }, 10, true);
    still.runTo(10);
    EXPECT_EQ(still.view->currentIndex(), 1U);
    EXPECT_FALSE(still.view->currentLayer()->animation("kenBurns"));
    EXPECT_TRUE(still.view->currentLayer()->animation("fade"));
}

TEST(SaverSlideshowView, SuspendDropsTheDecodeUnderWay)
{
    Show show({ "a.png", "b.png" }, 20);
    show.settle();
    // Stopping exactly at the change leaves the old layer in place, so suspend has something to
    // clear while keeping the current slide.
    show.runTo(20);
    show.view->suspend();
    EXPECT_FALSE(show.view->hasUpcoming());
    EXPECT_FALSE(show.view->previousLayer());
    EXPECT_TRUE(show.view->currentLayer());
}
