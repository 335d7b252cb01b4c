/*
 * Checks the timing helpers behind the sky drawing: pausing a layer and resuming it without a
 * jump, choosing frame rates, telling whether an animation still runs, fading a layer for a rest
 * and measuring how far a corner moves. Tests that depend on the time create a VirtualClock first
 * and move it by hand, so layer times come out as exact numbers.
 */
#include "TavraRender/LayerPauser.hpp"
#include "TavraRender/RenderSupport.hpp"

#include "Platform/Layers/Animation.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/Transform3D.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;
using platform::FrameRateRange;
using platform::MediaClock::advance;
using platform::MediaClock::now;

TEST(LayerPauser, ResumingContinuesFromWherePausingStopped)
{
    test::VirtualClock clock(100);
    auto layer = platform::Layer::make();
    LayerPauser pauser;
    advance(10);
    EXPECT_DOUBLE_EQ(layer->localTime(now()), 110);
    pauser.pause(*layer);
    // A second pause must keep the first frozen time, 110, and one resume must still undo both.
    pauser.pause(*layer);
    advance(5);
    EXPECT_DOUBLE_EQ(layer->localTime(now()), 110);
    pauser.resume(*layer, 1);
    EXPECT_FALSE(pauser.isPaused);
    EXPECT_DOUBLE_EQ(layer->localTime(now()), 110);
    advance(1);
    EXPECT_DOUBLE_EQ(layer->localTime(now()), 111);
    pauser.resume(*layer, 3);
    EXPECT_FLOAT_EQ(layer->speed(), 1);
}

TEST(LayerPauser, ResumingFasterAdvancesAtThatSpeedFromThePausedTime)
{
    test::VirtualClock clock(0);
    auto parent = platform::Layer::make();
    auto layer = platform::Layer::make();
    parent->addSublayer(layer);
    advance(10);
    LayerPauser pauser;
    pauser.pause(*layer);
    advance(7);
    pauser.resume(*layer, 2);
    EXPECT_DOUBLE_EQ(layer->localTime(now()), 10);
    // Frozen at 10 while the clock went on to 17; 1.5 real seconds at speed 2 then add 3, giving
    // 13.
    advance(1.5);
    EXPECT_DOUBLE_EQ(layer->localTime(now()), 13);
}

TEST(RenderSupport, FrameRateLimitsAskForHalfToTheRate)
{
    auto range = [](auto limit) {
        platform::BasicAnimation animation("opacity");
        limit(animation);
        return animation.preferredFrameRateRange;
    };
    using A = platform::Animation;
    double const inf = std::numeric_limits<double>::infinity();
    // The range starts at half the rate. 24 is raised to 30, not lowered to 20, and 0 counts as 1.
    EXPECT_EQ(range([](A& a) { limitFrameRate(a, 24); }), (FrameRateRange { 15, 30, 30 }));
    EXPECT_EQ(range([](A& a) { limitFrameRate(a, 0); }), (FrameRateRange { 0.5, 1, 1 }));
    // The rate is distance / duration / last number, whatever the sign: 100 / 10 / 1 = 10. It is
    // held between 5 and 30, and 7 is raised to 7.5 (60 / 8). A zero divisor or an infinite
    // distance gives the upper bound.
    EXPECT_EQ(range([](A& a) { limitFrameRateMoving(a, 100, 10, 1, { 5, 30 }); }), (FrameRateRange { 5, 10, 10 }));
    EXPECT_EQ(range([](A& a) { limitFrameRateMoving(a, -100, 10, 1, { 5, 30 }); }), (FrameRateRange { 5, 10, 10 }));
    EXPECT_EQ(range([](A& a) { limitFrameRateMoving(a, 100, 0, 1, { 5, 30 }); }), (FrameRateRange { 15, 30, 30 }));
    EXPECT_EQ(range([](A& a) { limitFrameRateMoving(a, 100, 10, 0, { 5, 30 }); }), (FrameRateRange { 15, 30, 30 }));
    EXPECT_EQ(range([](A& a) { limitFrameRateMoving(a, 70, 10, 1, { 5, 30 }); }), (FrameRateRange { 3.75, 7.5, 7.5 }));
    EXPECT_EQ(range([](A& a) { limitFrameRateMoving(a, 1, 10, 1, { 5, 30 }); }), (FrameRateRange { 2.5, 5, 5 }));
    EXPECT_EQ(range([&](A& a) { limitFrameRateMoving(a, inf, 10, 1, { 5, 30 }); }), (FrameRateRange { 15, 30, 30 }));
    // Two refreshes a frame: 8 gives 16, with no rounding here. 0 gives the lower bound, and 80 is
    // held to 30.
    EXPECT_EQ(range([](A& a) { limitFrameRateFlipping(a, 8, { 10, 30 }); }), (FrameRateRange { 8, 16, 16 }));
    EXPECT_EQ(range([](A& a) { limitFrameRateFlipping(a, 0, { 10, 30 }); }), (FrameRateRange { 5, 10, 10 }));
    EXPECT_EQ(range([](A& a) { limitFrameRateFlipping(a, 40, { 10, 30 }); }), (FrameRateRange { 15, 30, 30 }));
}

TEST(RenderSupport, AnimationsRunUntilTheirActiveEnd)
{
    platform::BasicAnimation open("opacity");
    EXPECT_TRUE(isRunning(open, 1e9));

    platform::BasicAnimation bounce("opacity");
    // Active time is duration × 2 for the reversal × repeats / speed: 2 × 2 × 3 = 12, so at 112 it
    // is over. Speed 2 halves that to 106; at speed 0 it doesn't end.
    bounce.beginTime = 100;
    bounce.duration = 2;
    bounce.autoreverses = true;
    bounce.repeatCount = 3;
    EXPECT_TRUE(isRunning(bounce, 111.9));
    EXPECT_FALSE(isRunning(bounce, 112));
    bounce.speed = 2;
    EXPECT_FALSE(isRunning(bounce, 106));
    bounce.speed = 0;
    EXPECT_TRUE(isRunning(bounce, 1e9));

    platform::BasicAnimation blink("opacity");
    // With no duration set, a pass lasts 0.25 s. A repeatDuration of 5 moves the end to 15; an
    // infinite repeatCount outlasts it.
    blink.beginTime = 10;
    EXPECT_TRUE(isRunning(blink, 10.2));
    EXPECT_FALSE(isRunning(blink, 10.25));
    blink.repeatDuration = 5;
    EXPECT_TRUE(isRunning(blink, 14.9));
    blink.repeatCount = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(isRunning(blink, 1e9));
}

TEST(RenderSupport, RunningAnimationLooksAtTheLayersTimeNow)
{
    test::VirtualClock clock(50);
    auto layer = platform::Layer::make();
    platform::BasicAnimation spin("opacity");
    spin.beginTime = 51;
    spin.duration = 1;
    // Keeps the finished animation attached, so the null at 52 comes from comparing times and not
    // from its removal.
    spin.fillMode = platform::FillMode::forwards;
    spin.removedOnCompletion = false;
    layer->add(spin, "spin");
    EXPECT_NE(runningAnimation(*layer, "spin"), nullptr);
    EXPECT_EQ(runningAnimation(*layer, "other"), nullptr);
    advance(2);
    EXPECT_EQ(runningAnimation(*layer, "spin"), nullptr);
}

TEST(RenderSupport, RestFadesTakeFourTenthsOfRealTimeFromTheVisibleOpacity)
{
    test::VirtualClock clock(0);
    auto layer = platform::Layer::make();
    layer->setOpacity(0.8f);
    layer->setSpeed(0.5f);
    bool done = false;
    fadeForRest(*layer, 0, [&] { done = true; });
    auto fade = layer->animation("restFade");
    ASSERT_NE(fade, nullptr);
    // 0.4 real seconds at speed 0.5 are 0.2 layer seconds. Speed 0 can't be converted that way, so
    // there the duration stays 0.4.
    EXPECT_DOUBLE_EQ(fade->duration, 0.2);
    auto const& basic = dynamic_cast<platform::BasicAnimation const&>(*fade);
    EXPECT_NEAR(std::get<double>(*basic.fromValue), 0.8, 1e-6);
    EXPECT_FLOAT_EQ(layer->opacity(), 0);
    EXPECT_EQ(fade->timingFunction, platform::TimingFunction::easeOut());

    platform::RunLoop::main().runUntil(0.3);
    EXPECT_FALSE(done);
    platform::RunLoop::main().runUntil(0.5);
    EXPECT_TRUE(done);

    layer->setSpeed(0);
    fadeForRest(*layer, 1);
    EXPECT_DOUBLE_EQ(layer->animation("restFade")->duration, 0.4);
}

TEST(RenderSupport, CornerTravelAddsHalfTheDiagonalsScaleChangeToTheShift)
{
    auto from = platform::Transform3D::identity();
    auto to = platform::Transform3D::scale(1.5, 1.5).concatenating(platform::Transform3D::translation(30, 40));
    // The diagonal of 300 × 400 is 500. Growing by half moves a corner 500 × 0.5 / 2 = 125, and
    // the shift (30, 40) adds 50: 175 in either direction.
    EXPECT_DOUBLE_EQ(cornerTravel(from, to, { 300, 400 }), (500 * 0.5 * 0.5) + 50);
    EXPECT_DOUBLE_EQ(cornerTravel(to, from, { 300, 400 }), 175);
}
