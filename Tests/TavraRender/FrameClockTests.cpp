/*
 * Checks that clocks asking for the same display and rate share one beat, whose display link calls
 * their callbacks on the frame-clock thread. A clock subscribes when started and unsubscribes when
 * stopped, and the link is paused while nobody is subscribed. Because frames arrive on another
 * thread, the tests drain that thread before they look at the link or fire a beat by hand.
 * Hand-fired frames use negative times to tell them from the link's own.
 */
#include "TavraRender/ClockThread.hpp"
#include "TavraRender/SharedBeat.hpp"
#include "TavraRender/VsyncClock.hpp"

#include "FrameClockSupport.hpp"
#include "Platform/Views/View.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

using namespace tavras;

namespace {

// Collects frames on the frame-clock thread while the test reads them on its own, so the lock
// guards both lists. It is declared after the virtual clock in the tests that have one and so is
// destroyed first, with virtual time still in force during the drain.
struct Recorder {
    std::mutex lock;
    std::vector<double> times;
    std::vector<std::string> threads;

    // A frame under way when a clock stops may still call in.
    ~Recorder() { test::drainClockThread(); }

    // The callback holds a bare pointer to this recorder, so its clock must be stopped before the
    // recorder goes. Passing false makes the callback ask to be dropped after its first frame.
    SharedBeat::Tick tick(bool stay = true)
    {
        return [this, stay](double t) {
            char name[32] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            std::lock_guard guard(lock);
            times.push_back(t);
            threads.emplace_back(name);
            return stay;
        };
    }
    std::size_t count()
    {
        std::lock_guard guard(lock);
        return times.size();
    }
    // The link's own frames have positive times; tests fire by hand at negative ones.
    std::size_t countByHand()
    {
        std::lock_guard guard(lock);
        return static_cast<std::size_t>(std::count_if(times.begin(), times.end(), [](double t) { return t < 0; }));
    }
};

// Pausing and resuming may still be waiting on the clock thread, so the state is read only after a
// drain.
bool linkPaused(SharedBeat const& beat)
{
    test::drainClockThread();
    return beat.link().isPaused();
}

}

TEST(FrameClock, ClocksOfOneScreenAndRateShareOneBeat)
{
    test::VirtualClock time;
    auto screen = test::freshScreen();
    auto view = test::viewOn(screen);
    auto other = test::viewOn(screen);
    auto a = VsyncClocks::make(view, 30);
    auto b = VsyncClocks::make(other, 30);
    auto c = VsyncClocks::make(view, 15);
    Recorder recorder;
    for (auto const& clock : { a, b, c })
        clock->start(recorder.tick());
    EXPECT_EQ(a->beat(), b->beat());
    EXPECT_NE(a->beat(), c->beat());
    // A rate of 30 is asked for as a range from 15 to 37.5 with 30 preferred.
    EXPECT_EQ(a->beat()->link().preferredFrameRateRange(), (platform::FrameRateRange { 15, 37.5, 30 }));
    // Only the two clocks at 30 count here; the one at 15 subscribed to its own beat.
    EXPECT_EQ(a->beat()->subscriberCount(), 2u);
    for (auto const& clock : { a, b, c })
        clock->stop();
}

// Rates below 1, zero and negative ones included, are raised to 1. The two screens are separate
// objects, yet both have number 0, so at an equal rate their clocks meet on one beat.
TEST(FrameClock, AtLeastOneFramePerSecondAndScreensWithoutANumberShareDisplayZero)
{
    test::VirtualClock time;
    EXPECT_FLOAT_EQ(VsyncClocks::make(nullptr, 0)->rate(), 1);
    EXPECT_FLOAT_EQ(VsyncClocks::make(nullptr, -3)->rate(), 1);
    EXPECT_FLOAT_EQ(VsyncClocks::make(nullptr, 24)->rate(), 24);

    platform::ScreenDescription unnumbered { .frame = { 0, 0, 800, 600 }, .backingScaleFactor = 1, .maximumFramesPerSecond = 60, .displayNumber = 0 };
    auto first = test::viewOn(std::make_shared<platform::Screen>(unnumbered));
    auto second = test::viewOn(std::make_shared<platform::Screen>(unnumbered));
    auto a = VsyncClocks::make(first, 7);
    auto b = VsyncClocks::make(second, 7);
    Recorder recorder;
    a->start(recorder.tick());
    b->start(recorder.tick());
    EXPECT_EQ(a->beat(), b->beat());
    a->stop();
    b->stop();
}

// A start that finds no screen must not mark the clock as started, or the second call would be
// ignored and the beat would stay null.
TEST(FrameClock, WithoutAnyScreenStartDoesNothingUntilOneExists)
{
    test::VirtualClock time;
    platform::Screens::set({});
    auto clock = VsyncClocks::make(nullptr, 30);
    Recorder recorder;
    clock->start(recorder.tick());
    EXPECT_EQ(clock->beat(), nullptr);
    platform::Screens::set({ test::freshScreen()->description() });
    clock->start(recorder.tick());
    ASSERT_NE(clock->beat(), nullptr);
    clock->stop();
    // The list of screens is global, so it is emptied again for the tests that follow.
    platform::Screens::set({});
}

TEST(FrameClock, StartingTwiceKeepsTheFirstCallbackAndStoppingTwiceRemovesOnce)
{
    test::VirtualClock time;
    auto view = test::viewOn(test::freshScreen());
    auto clock = VsyncClocks::make(view, 30);
    auto neighbour = VsyncClocks::make(view, 30);
    Recorder first, second, other;
    clock->start(first.tick());
    clock->start(second.tick());
    neighbour->start(other.tick());
    auto beat = clock->beat();
    // Lets the link's own first frame pass, so that it does not run into the one fired by hand.
    test::drainClockThread();
    beat->fire(-1);
    EXPECT_EQ(first.countByHand(), 1u);
    EXPECT_EQ(second.count(), 0u);
    clock->stop();
    // A second stop must not take away the neighbour's subscription, which would leave the count
    // at 0 instead of 1.
    clock->stop();
    EXPECT_EQ(beat->subscriberCount(), 1u);
    beat->fire(-2);
    EXPECT_EQ(first.countByHand(), 1u);
    EXPECT_EQ(other.countByHand(), 2u);
    neighbour->stop();
}

TEST(FrameClock, TheLinkRunsOnlyWhileSomebodyIsSubscribed)
{
    test::VirtualClock time;
    auto view = test::viewOn(test::freshScreen());
    auto clock = VsyncClocks::make(view, 30);
    Recorder recorder;
    clock->start(recorder.tick());
    // The beat is kept across stop and start, so the link seen to resume is the one that was
    // paused.
    auto beat = clock->beat();
    EXPECT_FALSE(linkPaused(*beat));
    clock->stop();
    EXPECT_TRUE(linkPaused(*beat));
    clock->start(recorder.tick());
    EXPECT_FALSE(linkPaused(*beat));
    clock->stop();
}

TEST(FrameClock, ACallbackThatReturnsFalseIsDroppedAndTheLastOnePausesTheLink)
{
    test::VirtualClock time;
    auto view = test::viewOn(test::freshScreen());
    auto staying = VsyncClocks::make(view, 30);
    auto leaving = VsyncClocks::make(view, 30);
    Recorder stays, leaves;
    staying->start(stays.tick());
    auto beat = staying->beat();
    leaving->start(leaves.tick(false));
    // The link's own first frame may call it too, but not at the same time.
    test::drainClockThread();
    beat->fire(-1);
    beat->fire(-2);
    // Called once, whether by hand or by the link's own first frame.
    EXPECT_EQ(leaves.count(), 1u);
    EXPECT_EQ(stays.countByHand(), 2u);
    staying->stop();
    // Stopping a clock whose callback already left changes nothing.
    leaving->stop();
    EXPECT_TRUE(linkPaused(*beat));

    auto once = VsyncClocks::make(view, 30);
    Recorder single;
    once->start(single.tick(false));
    // Moves time on by one period, so a frame is due; the drain inside linkPaused then makes sure
    // it has been delivered before the counts are read.
    platform::MediaClock::advance(1.0 / 30);
    // The link's own first frame calls it, drops it and pauses again.
    EXPECT_TRUE(linkPaused(*beat));
    EXPECT_EQ(single.count(), 1u);
    EXPECT_EQ(beat->subscriberCount(), 0u);
}

// Counting from 1 needs a beat nobody has used, which the fresh screen provides. Number 2 is free
// again after its removal, yet the next one is 3, so a late removal by an old number cannot hit a
// newer subscriber.
TEST(FrameClock, SubscriptionNumbersStartAtOneAndAreNeverReused)
{
    auto view = test::viewOn(test::freshScreen());
    auto beat = SharedBeat::on(*view->window()->screen(), 20);
    auto stay = [](double) { return true; };
    EXPECT_EQ(beat->add(stay), 1);
    EXPECT_EQ(beat->add(stay), 2);
    beat->remove(2);
    EXPECT_EQ(beat->add(stay), 3);
    beat->remove(1);
    beat->remove(3);
}

TEST(FrameClock, VirtualTimeTicksOncePerPeriodOnTheClockThread)
{
    test::VirtualClock time(10);
    auto view = test::viewOn(test::freshScreen(60));
    auto clock = VsyncClocks::make(view, 30);
    Recorder recorder;
    clock->start(recorder.tick());
    // The first frame comes without any advance, stamped one period ahead at 10 + 1/30. With the
    // three advances below that makes four frames.
    test::drainClockThread();
    for (int frame = 0; frame < 3; ++frame) {
        platform::MediaClock::advance(1.0 / 30);
        test::drainClockThread();
    }
    clock->stop();
    test::drainClockThread();
    // A whole second passes after the stop, and none of its frames may reach the recorder.
    platform::MediaClock::advance(1);
    test::drainClockThread();

    // The lock is not recursive, so count() must not be called from here on. Being declared after
    // the recorder, the guard is released before the recorder's destructor waits for the clock
    // thread.
    std::lock_guard guard(recorder.lock);
    ASSERT_EQ(recorder.times.size(), 4u);
    for (std::size_t i = 0; i < recorder.times.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(recorder.times[i], 10 + ((i + 1) / 30.0), 1e-9);
        // Linux keeps at most 15 characters of a thread name, so the full name is cut to match.
        EXPECT_EQ(recorder.threads[i], ClockThread::shared().name().substr(0, 15));
    }
}

// Runs in real time, without a virtual clock. Five frames at 60 per second take under a tenth of a
// second; the deadline of 5 seconds only keeps a silent link from hanging the test.
TEST(FrameClock, LiveCallbacksArriveOnTheFrameClockThread)
{
    auto view = test::viewOn(test::freshScreen(60));
    auto clock = VsyncClocks::make(view, 60);
    Recorder recorder;
    clock->start(recorder.tick());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (recorder.count() < 5 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    clock->stop();

    std::lock_guard guard(recorder.lock);
    ASSERT_GE(recorder.times.size(), 5u);
    for (auto const& name : recorder.threads)
        EXPECT_EQ(name, "Tavras frame cl");
    for (std::size_t i = 1; i < recorder.times.size(); ++i)
        EXPECT_GT(recorder.times[i], recorder.times[i - 1]);
}
