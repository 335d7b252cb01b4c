/*
 * Drives timers, delayed blocks, display links, background work and the view tree, and checks the
 * order and times at which their callbacks arrive. Tests on the VirtualTime fixture run the main
 * loop up to a chosen media time, so they can expect exact dates. The RunLoopThread and RunLoop
 * tests use real threads, and so wait on a future or stop the loop from inside a callback. The
 * view tests need no loop: they change a view or window and read the counters RecordingView keeps
 * in its overrides.
 */
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "Platform/Views/Screen.hpp"
#include "Platform/Views/View.hpp"

#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <pthread.h>

using namespace tavras::platform;

namespace {

// gtest builds a new fixture for each test, so the clock exists before the test body starts and
// goes after it ends.
class VirtualTime : public ::testing::Test {
protected:
    tavras::test::VirtualClock clock;
};

}

TEST_F(VirtualTime, TimersFireAtTheirDatesInOrder)
{
    std::vector<std::pair<char, double>> fired;
    auto once = std::make_shared<Timer>(1.5, 0, [&](Timer&) { fired.push_back({ 'o', currentMediaTime() }); });
    RunLoop::main().add(once);
    // The fourth entry is this timer's own second firing, at 2, so it invalidates itself there.
    // Without that it would go on firing each second up to 10.
    auto repeating = Timer::scheduled(1, true, [&](Timer& t) {
        fired.push_back({ 'r', currentMediaTime() });
        if (fired.size() >= 4)
            t.invalidate();
    });
    MainQueue::asyncAfter(0.5, [&] { fired.push_back({ 'd', currentMediaTime() }); });
    RunLoop::main().runUntil(10);
    std::vector<std::pair<char, double>> expected { { 'd', 0.5 }, { 'r', 1 }, { 'o', 1.5 }, { 'r', 2 } };
    EXPECT_EQ(fired, expected);
    EXPECT_FALSE(repeating->isValid());
    EXPECT_FALSE(once->isValid());
}

TEST_F(VirtualTime, DisplayLinkTicksAtTheScreenRateWithTargetTimes)
{
    Screens::set({ { Rect { 0, 0, 1440, 900 }, 2, 120, 7 } });
    std::vector<double> targets;
    auto link = Screens::main()->displayLink([&](DisplayLink& l) { targets.push_back(l.targetTimestamp()); });
    // The preferred 30 divides the screen's 120 evenly, one tick in every four refreshes, and lies
    // inside the range, so it becomes the tick rate.
    link->setPreferredFrameRateRange({ 15, 37.5, 30 });
    EXPECT_DOUBLE_EQ(link->tickRate(), 30);
    RunLoop::main().add(link);
    RunLoop::main().runUntil(0.1);
    // Ticks fall at 0, 1/30, 2/30 and 3/30, so the one on the end time itself counts. Each target
    // lies one frame after its tick: the last target is 4/30 while timestamp() is 3/30.
    ASSERT_EQ(targets.size(), 4u);
    for (std::size_t i = 0; i < targets.size(); ++i)
        EXPECT_NEAR(targets[i], (static_cast<double>(i) + 1) / 30, 1e-9);
    EXPECT_NEAR(link->timestamp(), 3.0 / 30, 1e-9);

    link->setPaused(true);
    RunLoop::main().runUntil(1);
    EXPECT_EQ(targets.size(), 4u);
    link->setPaused(false);
    RunLoop::main().runUntil(1.05);
    // The last tick up to 1.05 is at 31/30, about 1.033, and it aims at 32/30. Ticks stay on the
    // grid of thirtieths after the pause.
    EXPECT_NEAR(targets.back(), 32.0 / 30, 1e-9);
    link->invalidate();
}

TEST(RunLoopThread, RunsBlocksOnItsOwnNamedThread)
{
    RunLoopThread thread("Frame clock");
    std::promise<std::string> name;
    thread.perform([&] {
        char buffer[32] {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name.set_value(buffer);
    });
    // get() blocks until the other thread has set the name, so no sleep or join is needed before
    // comparing.
    EXPECT_EQ(name.get_future().get(), "Frame clock");
}

TEST(RunLoop, BackgroundWorkReturnsToMain)
{
    std::atomic<bool> done = false;
    int result = 0;
    runInBackground([] { return 42; }, [&](int value) {
        result = value;
        done = true;
        RunLoop::main().stop();
    });
    // The result is delivered while this run is going, and the callback's stop() is what makes it
    // return.
    RunLoop::main().run();
    EXPECT_TRUE(done);
    EXPECT_EQ(result, 42);

    // A stop ends that run only.
    bool ranAgain = false;
    MainQueue::async([&] {
        ranAgain = true;
        RunLoop::main().stop();
    });
    RunLoop::main().run();
    EXPECT_TRUE(ranAgain);
}

namespace {

class RecordingView : public View {
public:
    // The constructor is protected, so make_shared can't call it and the object is made with new
    // inside the class.
    static std::shared_ptr<RecordingView> make(Rect frame) { return std::shared_ptr<RecordingView>(new RecordingView(frame)); }
    int layouts = 0;
    int windowMoves = 0;
    int backingChanges = 0;

protected:
    explicit RecordingView(Rect frame) : View(frame) { }
    void layout() override { ++layouts; }
    void viewDidMoveToWindow() override { ++windowMoves; }
    void viewDidChangeBackingProperties() override { ++backingChanges; }
};

}

TEST(View, SubviewsResizeLayOutAndHitTest)
{
    auto root = View::make(Rect { 0, 0, 400, 300 });
    auto fill = RecordingView::make(Rect { 0, 0, 400, 300 });
    fill->setAutoresizingMask(Autoresizing::flexibleWidth | Autoresizing::flexibleHeight);
    auto badge = View::make(Rect { 10, 10, 50, 50 });
    root->addSubview(badge);
    // Added second but placed beneath the badge, so the layer order differs from the order of the
    // calls.
    root->addSubviewBelowAll(fill);
    EXPECT_EQ(root->layer()->sublayers(), (std::vector { fill->layer(), badge->layer() }));

    root->setFrame(Rect { 0, 0, 500, 350 });
    EXPECT_EQ(fill->frame(), (Rect { 0, 0, 500, 350 }));
    EXPECT_EQ(fill->layer()->bounds(), (Rect { 0, 0, 500, 350 }));
    EXPECT_EQ(badge->frame(), (Rect { 10, 10, 50, 50 }));
    // The second call finds nothing left to lay out, which keeps the count at 1.
    root->layoutSubtreeIfNeeded();
    root->layoutSubtreeIfNeeded();
    EXPECT_EQ(fill->layouts, 1);

    // The badge covers 10 to 60 on both axes, so only the first point meets it. The third point is
    // beyond the root's new width of 500.
    EXPECT_EQ(root->hitTest({ 20, 20 }), badge);
    EXPECT_EQ(root->hitTest({ 200, 200 }), fill);
    EXPECT_EQ(root->hitTest({ 600, 20 }), nullptr);
    badge->setHidden(true);
    EXPECT_EQ(root->hitTest({ 20, 20 }), fill);
}

TEST(View, WindowAndScreenChangesReachTheViews)
{
    auto retina = std::make_shared<Screen>(ScreenDescription { Rect { 0, 0, 1440, 900 }, 2, 120, 1 });
    auto plain = std::make_shared<Screen>(ScreenDescription { Rect { 1440, 0, 1920, 1080 }, 1, 60, 2 });
    auto window = Window::make(retina);
    auto content = View::make(Rect { 0, 0, 100, 100 });
    auto art = RecordingView::make(Rect { 0, 0, 10, 10 });
    content->addSubview(art);
    EXPECT_EQ(art->windowMoves, 0);
    window->setContentView(content);
    EXPECT_EQ(art->windowMoves, 1);
    EXPECT_EQ(art->window(), window);

    int screenChanges = 0;
    window->addScreenObserver([&] { ++screenChanges; });
    window->setScreen(plain);
    EXPECT_EQ(screenChanges, 1);
    // One notice in total, for the move from scale 2 to scale 1.
    EXPECT_EQ(art->backingChanges, 1);
    EXPECT_EQ(window->backingScaleFactor(), 1);
    EXPECT_EQ(window->screen()->maximumFramesPerSecond(), 60);

    art->removeFromSuperview();
    EXPECT_EQ(art->window(), nullptr);
    // Leaving the window counts as a move too: one on entering, one on leaving.
    EXPECT_EQ(art->windowMoves, 2);
}
