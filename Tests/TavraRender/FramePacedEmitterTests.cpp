/*
 * Tests how an emitter layer is kept to a frame rate. When the screen is not much faster than the
 * wanted rate, the layer runs free at speed 1; otherwise its speed is 0 and steps from the clock
 * move its time offset. EmitterStepper is tested alone with plain times, FramePacedEmitter through
 * a virtual media clock. A beat there takes two calls: MediaClock::advance moves the time, then
 * drainClockThread lets the clock thread finish before a result is read. Tests that start an
 * emitter stop it and drain again before their locals go.
 */
#include "TavraRender/EmitterStepper.hpp"
#include "TavraRender/FramePacedEmitter.hpp"

#include "FrameClockSupport.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::MediaClock::now;

namespace {

std::shared_ptr<FramePacedEmitter> pacedOn(std::shared_ptr<platform::View> const& view, double fps, double pace = 1)
{
    return FramePacedEmitter::make(platform::Layer::make(), { 0, 0, 100, 50 }, view, fps, pace);
}

}

TEST(FramePacedEmitter, RunsFreeOnlyWhenTheScreenIsNotMuchFaster)
{
    test::VirtualClock time;
    struct Case {
        int screenRate;
        double fps;
        bool free;
    };
    // 61 Hz at 60 and 60 Hz at 59 still count as matching, while twice the rate does not. A screen
    // rate of 0 must lead to stepping.
    Case const cases[] = { { 60, 60, true }, { 120, 60, false }, { 61, 60, true }, { 60, 59, true }, { 60, 30, false }, { 0, 120, false } };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenRate) + " Hz at " + std::to_string(c.fps));
        auto view = test::viewOn(test::freshScreen(c.screenRate));
        auto paced = pacedOn(view, c.fps);
        EXPECT_EQ(paced->runsFree(), c.free);
        EXPECT_FLOAT_EQ(paced->layer()->speed(), c.free ? 1 : 0);
        EXPECT_EQ(paced->host()->sublayers().front(), paced->layer());
        EXPECT_EQ(paced->host()->frame(), (platform::Rect { 0, 0, 100, 50 }));
        EXPECT_FALSE(paced->isRunning());
        EXPECT_TRUE(paced->suits(view));
    }
    EXPECT_FALSE(pacedOn(platform::View::make(), 240)->runsFree());
}

TEST(EmitterStepper, StepsByTheGapCappedAtAQuarterSecondAndNeverBack)
{
    auto emitter = platform::Layer::make();
    EmitterStepper stepper(emitter, 0.5);
    stepper.advance(10);
    EXPECT_DOUBLE_EQ(emitter->timeOffset(), 0);
    stepper.advance(10.125);
    EXPECT_DOUBLE_EQ(emitter->timeOffset(), 0.0625);
    // The gap of 1 s counts as 0.25 s, which at pace 0.5 adds 0.125: 0.0625 + 0.125 = 0.1875.
    stepper.advance(11.125);
    EXPECT_DOUBLE_EQ(emitter->timeOffset(), 0.1875);
    stepper.advance(11.125);
    stepper.advance(11);
    EXPECT_DOUBLE_EQ(emitter->timeOffset(), 0.1875);

    stepper.forgetLastFrame();
    int ran = 0;
    stepper.setPending([&] { ran = 1; });
    stepper.setPending([&] { ran = 2; });
    // After forgetLastFrame the first beat only notes its time, so the jump from 11 to 20 adds
    // nothing. It does run the pending work, and the later callback wins. The next gap of 0.0625 s
    // adds 0.03125.
    stepper.advance(20);
    EXPECT_EQ(ran, 2);
    EXPECT_DOUBLE_EQ(emitter->timeOffset(), 0.1875);
    stepper.advance(20.0625);
    EXPECT_DOUBLE_EQ(emitter->timeOffset(), 0.21875);
}

TEST(FramePacedEmitter, NextFrameWorkWaitsForTheStepOnlyWhileStepping)
{
    test::VirtualClock time;
    auto free = pacedOn(test::viewOn(test::freshScreen(60)), 60);
    bool ran = false;
    free->onNextFrame([&] { ran = true; });
    EXPECT_TRUE(ran);

    auto view = test::viewOn(test::freshScreen(120));
    auto stepped = pacedOn(view, 60);
    ran = false;
    stepped->onNextFrame([&] { ran = true; });
    EXPECT_TRUE(ran);

    // Atomic because a step can run the callback on the clock thread while the test thread reads
    // the value.
    std::atomic<int> which { 0 };
    stepped->setRunning(true);
    stepped->onNextFrame([&] { which = 1; });
    stepped->onNextFrame([&] { which = 2; });
    platform::MediaClock::advance(1.0 / 60);
    test::drainClockThread();
    platform::MediaClock::advance(1.0 / 60);
    test::drainClockThread();
    EXPECT_EQ(which, 2);
    stepped->setRunning(false);
    test::drainClockThread();
}

TEST(FramePacedEmitter, ASteppedEmitterMovesOnlyWithTheClock)
{
    test::VirtualClock time(5);
    auto view = test::viewOn(test::freshScreen(120));
    auto paced = pacedOn(view, 30, 0.5);
    paced->setRunning(true);
    // A second start must change nothing; double speed would break the upper bound of 0.5 below.
    paced->setRunning(true);
    for (int frame = 0; frame < 30; ++frame) {
        platform::MediaClock::advance(1.0 / 30);
        test::drainClockThread();
    }
    paced->setRunning(false);
    test::drainClockThread();
    // Thirty beats with 29 counted gaps give 29 / 30 × 0.5, about 0.483.
    double moved = paced->layer()->timeOffset();
    // About a second at half pace; the first beat only notes its time.
    EXPECT_GT(moved, 0.45);
    EXPECT_LE(moved, 0.5 + 1e-9);
    platform::MediaClock::advance(1);
    test::drainClockThread();
    EXPECT_DOUBLE_EQ(paced->layer()->timeOffset(), moved);
}

TEST(FramePacedEmitter, ANewRateThatSuitsTheScreenHandsOverWithoutAJump)
{
    test::VirtualClock time(100);
    auto view = test::viewOn(test::freshScreen(120));
    auto paced = pacedOn(view, 60);
    paced->setRunning(true);
    paced->layer()->setTimeOffset(3);
    paced->setFrameRate(60, view);
    EXPECT_FALSE(paced->runsFree());
    EXPECT_TRUE(paced->isRunning());

    paced->setFrameRate(120, view);
    EXPECT_TRUE(paced->runsFree());
    EXPECT_TRUE(paced->isRunning());
    EXPECT_FLOAT_EQ(paced->layer()->speed(), 1);
    // The clock stands at 100 but the layer must still read 3: the switch has to tie the layer's
    // time to the current moment, or the particles would jump.
    EXPECT_DOUBLE_EQ(paced->layer()->localTime(now()), 3);
    platform::MediaClock::advance(2);
    EXPECT_DOUBLE_EQ(paced->layer()->localTime(now()), 5);

    paced->setFrameRate(30, view);
    EXPECT_FALSE(paced->runsFree());
    EXPECT_TRUE(paced->isRunning());
    EXPECT_FLOAT_EQ(paced->layer()->speed(), 0);
    EXPECT_DOUBLE_EQ(paced->layer()->localTime(now()), 5);
    paced->setRunning(false);
    test::drainClockThread();
}

TEST(FramePacedEmitter, SteppingForAWhileEndsAfterTheLastPeriod)
{
    test::VirtualClock time(0);
    auto view = test::viewOn(test::freshScreen(60));
    auto paced = pacedOn(view, 60);
    paced->setRunning(true);
    EXPECT_TRUE(paced->runsFree());
    platform::MediaClock::advance(4);
    paced->stepForAWhile(2, view);
    EXPECT_FALSE(paced->runsFree());
    EXPECT_TRUE(paced->isRunning());
    EXPECT_FLOAT_EQ(paced->layer()->speed(), 0);
    EXPECT_DOUBLE_EQ(paced->layer()->timeOffset(), 4);
    // Stepping for a while is no mismatch: at 60 fps on a 60 Hz screen the emitter still suits the
    // view, though it is not running free.
    EXPECT_TRUE(paced->suits(view));

    auto& main = platform::RunLoop::main();
    main.runUntil(5);
    // Asking again at 5 moves the end from 6 to 7, so the emitter still steps at 6.5.
    paced->stepForAWhile(2, view);
    main.runUntil(6.5);
    EXPECT_FALSE(paced->runsFree());
    main.runUntil(7.01);
    EXPECT_TRUE(paced->runsFree());
    EXPECT_TRUE(paced->isRunning());
    EXPECT_FLOAT_EQ(paced->layer()->speed(), 1);
    double shown = paced->layer()->localTime(now());
    EXPECT_GE(shown, 4);
    EXPECT_LE(shown, 7.01);
    paced->setRunning(false);
    test::drainClockThread();
}

TEST(FramePacedEmitter, SuitsFollowsTheScreenTheViewIsOn)
{
    test::VirtualClock time;
    auto view = test::viewOn(test::freshScreen(60));
    auto paced = pacedOn(view, 60);
    // The emitter runs free because it was made for 60 Hz; at 120 Hz it would have to step.
    view->window()->setScreen(test::freshScreen(120));
    EXPECT_FALSE(paced->suits(view));
    auto stepped = pacedOn(view, 60);
    EXPECT_TRUE(stepped->suits(view));
}
