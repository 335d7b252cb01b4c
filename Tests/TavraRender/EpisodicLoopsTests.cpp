/*
 * Checks how endless animations and running emitters are taken off a layer tree and later played
 * back as episodes that end. The helpers build small trees, capturing strips them, and play() puts
 * loops back with a start delay and a finite repeat count, returning the seconds until the last
 * one is over. settle() cuts an episode short, and isAnimating() reports whether anything in a
 * tree is still moving. Timed tests start a virtual clock at 100 before they build any layer, so
 * begin times and ends can be compared as plain numbers.
 */
#include "TavraRender/EpisodicLoops.hpp"

#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/RunLoop/RunLoop.hpp"
#include "TavraRender/DockArtRandom.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras;
using platform::MediaClock::now;

namespace {

// An infinite repeat count is what makes an animation a loop to capture; one with a finite count
// stays on its layer.
constexpr double endless = std::numeric_limits<double>::infinity();

platform::BasicAnimation loop(double duration, double timeOffset = 0, bool autoreverses = false)
{
    platform::BasicAnimation animation("opacity");
    animation.fromValue = 1.0;
    animation.toValue = 0.0;
    animation.duration = duration;
    animation.repeatCount = endless;
    animation.timeOffset = timeOffset;
    animation.autoreverses = autoreverses;
    return animation;
}

std::shared_ptr<platform::Layer> looping(double duration, double timeOffset = 0)
{
    auto layer = platform::Layer::make();
    layer->add(loop(duration, timeOffset), "loop");
    return layer;
}

std::shared_ptr<platform::EmitterLayer> emitter(std::vector<std::pair<float, float>> lifetimes)
{
    auto layer = platform::EmitterLayer::make();
    std::vector<platform::EmitterCell> cells;
    for (auto [life, range] : lifetimes) {
        platform::EmitterCell cell;
        cell.birthRate = 5;
        cell.lifetime = life;
        cell.lifetimeRange = range;
        cells.push_back(cell);
    }
    layer->setEmitterCells(cells);
    return layer;
}

// Capturing changes the tree at once: the endless loops are gone and the emitters are at rate 0
// before play() is called. The fixed seed keeps random choices the same from run to run.
std::shared_ptr<EpisodicLoops> capture(platform::Layer& root)
{
    return EpisodicLoops::capturing(root, DockArtRandom::seeded(7));
}

}

// The three loops sit on the root, on a sublayer and on a mask, so the walk has to follow both
// kinds of link. Only one of the two emitters is running, hence an emitter count of 1.
TEST(EpisodicLoops, CapturesEndlessLoopsAndRunningEmittersThroughSublayersAndMasks)
{
    test::VirtualClock clock(100);
    auto root = looping(2);
    platform::BasicAnimation once("position.x");
    once.duration = 1;
    root->add(once, "once");
    auto child = looping(3);
    auto masked = platform::Layer::make();
    masked->setMask(looping(4));
    auto quiet = emitter({ { 2, 0 } });
    quiet->setBirthRate(0);
    auto busy = emitter({ { 2, 1 }, { 5, 0.5 } });
    busy->setBirthRate(0.5);
    root->setSublayers({ child, masked, quiet, busy });

    auto loops = capture(*root);
    EXPECT_EQ(loops->loopCount(), 3u);
    EXPECT_EQ(loops->emitterCount(), 1u);
    EXPECT_EQ(root->animationKeys(), std::vector<std::string> { "once" });
    EXPECT_TRUE(child->animationKeys().empty());
    EXPECT_TRUE(masked->mask()->animationKeys().empty());
    EXPECT_FLOAT_EQ(busy->birthRate(), 0);
    // The finite animation was left in place by the capture and would itself count as movement, so
    // it has to go before the tree can be called still.
    root->removeAnimation("once");
    EXPECT_FALSE(EpisodicLoops::isAnimating(*root));

    // The emitter is restored to its own rate, and its particles of up to 5.5 seconds count.
    EXPECT_DOUBLE_EQ(loops->play(4, 1, true), 4 + 5.5);
    EXPECT_FLOAT_EQ(busy->birthRate(), 0.5);
    EXPECT_TRUE(EpisodicLoops::isAnimating(*root));

    auto still = platform::Layer::make();
    auto off = emitter({ { 1, 0 } });
    off->setBirthRate(0);
    still->addSublayer(off);
    // Neither a plain animation nor an emitter at rate 0 is worth capturing, so this tree yields
    // an empty set.
    still->sublayers().front()->add(platform::BasicAnimation("opacity"), "fade");
    auto none = capture(*still);
    EXPECT_TRUE(none->isEmpty());
}

// The share is limited at both ends: 2 plays all five loops just as 1 does, while 0 and -1 still
// leave one playing.
TEST(EpisodicLoops, TheShareChoosesLoopsAndZeroStillPlaysOne)
{
    struct Case {
        double share;
        std::size_t playing;
    };
    Case const cases[] = { { 1, 5 }, { 2, 5 }, { 0, 1 }, { -1, 1 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.share);
        test::VirtualClock clock(100);
        auto root = platform::Layer::make();
        for (int i = 0; i < 5; ++i)
            root->addSublayer(looping(1));
        auto loops = capture(*root);
        loops->play(3, c.share, true);
        // A loop that was not chosen stays off its layer, so counting the layers that have the key
        // counts the loops being played.
        std::size_t playing = 0;
        for (auto const& layer : root->sublayers())
            playing += layer->animation("loop") ? 1 : 0;
        EXPECT_EQ(playing, c.playing);
    }
}

// A loop waits for its phase, as a fraction of the cycle, times the stagger span. Offset 1 in a
// cycle of 4 is a quarter, and a quarter of span 3 is 0.75 seconds; offset 9 wraps to 1 and waits
// equally long. Starting at once drops the delay.
TEST(EpisodicLoops, LoopsStartByTheirCapturedPhaseAndStopTogether)
{
    // cycle, captured offset, seconds, at once → delay, repeats
    struct Case {
        char const* name;
        double cycle;
        double offset;
        bool autoreverses;
        double seconds;
        bool atOnce;
        double delay;
        double repeats;
    };
    // Repeats come from the seconds divided by the cycle: 5 / 2 = 2.5 becomes 3, and 2 / 8 = 0.25
    // is raised to 1, so a long loop may outlast the seconds asked for.
    Case const cases[] = {
        { "at once, 2.5 cycles round to 3", 2, 0.5, false, 5, true, 0, 3 },
        { "at once, never below one", 8, 0, false, 2, true, 0, 1 },
        { "half a cycle in, span 1", 2, 1, false, 2, false, 0.5, 1 },
        { "a quarter in, span 3", 4, 1, false, 10, false, 0.75, 3 },
        { "offsets wrap into the cycle", 4, 9, false, 10, false, 0.75, 3 },
        { "negative offsets start at once", 4, -3, false, 10, false, 0, 3 },
        { "autoreversing doubles the cycle", 1, 0.5, true, 10, false, 1.5, 10 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        test::VirtualClock clock(100);
        auto root = platform::Layer::make();
        auto layer = platform::Layer::make();
        // The table gives full cycles, so an autoreversing loop gets half of that as its duration.
        layer->add(loop(c.autoreverses ? c.cycle / 2 : c.cycle, c.offset, c.autoreverses), "loop");
        root->addSublayer(layer);
        auto loops = capture(*root);
        double const end = loops->play(c.seconds, 1, c.atOnce);
        auto played = layer->animation("loop");
        ASSERT_TRUE(played);
        EXPECT_NEAR(played->beginTime - 100, c.delay, 1e-9);
        EXPECT_EQ(played->repeatCount, c.repeats);
        // The phase has already been turned into the delay; keeping the offset as well would apply
        // it twice and start the loop in the middle of its fade.
        EXPECT_EQ(played->timeOffset, 0);
        EXPECT_EQ(played->preferredFrameRateRange, EpisodicLoops::frameRate);
        EXPECT_NEAR(end, c.delay + (c.cycle * c.repeats), 1e-9);
    }
}

TEST(EpisodicLoops, StaggeredLoopsEndCloseToTheLatestEnd)
{
    test::VirtualClock clock(100);
    auto root = platform::Layer::make();
    auto early = looping(3, 0);
    auto late = looping(4, 2);
    root->setSublayers({ early, late });
    auto loops = capture(*root);
    // Stagger span 3: the late loop waits 1.5 s and ends at 1.5 + 4 × 2 = 9.5;
    // the early one repeats ceil(9.5 / 3 − 0.01) = 4 times and ends at 12.
    EXPECT_DOUBLE_EQ(loops->play(8, 1, false), 12);
    // Three repeats would end the early loop at 9, short of 9.5, so it gets a fourth. The late one
    // needs just 8 / 4 = 2.
    EXPECT_EQ(early->animation("loop")->repeatCount, 4);
    EXPECT_EQ(late->animation("loop")->repeatCount, 2);
}

// A loop of zero length has no cycle to divide by, so it is taken off and not played again. A loop
// that is still running is not replaced, which would make it jump.
TEST(EpisodicLoops, ALoopWithoutDurationOrStillRunningIsLeftAlone)
{
    test::VirtualClock clock(100);
    auto root = platform::Layer::make();
    auto zero = looping(0);
    auto running = looping(2);
    root->setSublayers({ zero, running });
    auto loops = capture(*root);
    EXPECT_DOUBLE_EQ(loops->play(4, 1, true), 4);
    EXPECT_FALSE(zero->animation("loop"));
    auto first = running->animation("loop");
    platform::RunLoop::main().runUntil(102);
    // The two repeats of 2 seconds last until 104, so at 102 nothing new starts and the result is
    // 0.
    EXPECT_DOUBLE_EQ(loops->play(4, 1, true), 0);
    EXPECT_EQ(running->animation("loop"), first);
    platform::RunLoop::main().runUntil(104.5);
    EXPECT_DOUBLE_EQ(loops->play(4, 1, true), 4);
    EXPECT_NE(running->animation("loop"), first);
}

// An emitter is switched off after the given seconds, but its last particles live on for their
// lifetime, so 4 seconds of snow with a life of 5 return 9. Calls during emission push the
// switch-off back; calls while particles are dying leave the emitter alone.
TEST(EpisodicLoops, EmittersRunForTheSecondsAndAreExtendedButNotRestartedWhileDying)
{
    test::VirtualClock clock(100);
    auto& main = platform::RunLoop::main();
    auto root = platform::Layer::make();
    auto snow = emitter({ { 5, 0 } });
    auto bare = emitter({});
    root->setSublayers({ snow, bare });
    auto loops = capture(*root);

    struct Step {
        double at;
        double play;
        double returns;
        float rate;
        double beginTime;
    };
    // play < 0: no call, only the state at that time.
    Step const steps[] = {
        { 100, 4, 9, 1, 100 },
        { 103, -1, 0, 1, 100 },
        // Extended while still emitting: no restart, a later switch-off.
        { 103, 4, 9, 1, 100 },
        { 104.5, -1, 0, 1, 100 },
        { 107.5, -1, 0, 0, 100 },
        // Dying particles: the snow stays off; the bare emitter (no particles) starts.
        { 110, 2, 2, 0, 100 },
        // Quiet again: restarts from nothing.
        { 113, 2, 7, 1, 113 },
    };
    for (auto const& step : steps) {
        SCOPED_TRACE(step.at);
        // Time moves first, so that a switch-off due by then has happened before the next call and
        // the checks.
        main.runUntil(step.at);
        if (step.play >= 0) {
            EXPECT_DOUBLE_EQ(loops->play(step.play, 1, false), step.returns);
        }
        EXPECT_FLOAT_EQ(snow->birthRate(), step.rate);
        EXPECT_DOUBLE_EQ(snow->beginTime(), step.beginTime);
    }

    loops->settle();
    EXPECT_FLOAT_EQ(snow->birthRate(), 0);
    EXPECT_FLOAT_EQ(bare->birthRate(), 0);
    // Settling stops the emission but leaves the begin time alone; a new one is set by the next
    // start.
    EXPECT_DOUBLE_EQ(snow->beginTime(), 113);
    // Settled emitters are quiet at once.
    EXPECT_DOUBLE_EQ(loops->play(1, 1, false), 6);
}

TEST(EpisodicLoops, SettleRemovesEveryPlayingLoop)
{
    test::VirtualClock clock(100);
    auto root = platform::Layer::make();
    root->setSublayers({ looping(1), looping(2) });
    auto loops = capture(*root);
    loops->play(10, 1, false);
    EXPECT_TRUE(EpisodicLoops::isAnimating(*root));
    loops->settle();
    EXPECT_FALSE(EpisodicLoops::isAnimating(*root));
}

// The members carry a range of their own, so limiting just the group would leave them unchanged.
TEST(EpisodicLoops, TheFrameRateLimitReachesEveryMemberOfAGroup)
{
    platform::AnimationGroup group;
    group.add(loop(1));
    group.add(loop(2));
    EpisodicLoops::limitFrameRate(group);
    EXPECT_EQ(group.preferredFrameRateRange, (platform::FrameRateRange { 7.5f, 15, 15 }));
    for (auto const& member : group.animations)
        EXPECT_EQ(member->preferredFrameRateRange, EpisodicLoops::frameRate);
}

// The end of an animation is measured against the clock at 100: one begun at 50 for 1 second ended
// at 51, while one begun at 99.5 lasts until 100.5. A running emitter counts even without cells.
TEST(EpisodicLoops, AnimatingCountsOpenEndedAnimationsAndRunningEmitters)
{
    test::VirtualClock clock(100);
    struct Case {
        char const* name;
        std::function<void(platform::Layer&)> build;
        bool animating;
    };
    Case const cases[] = {
        { "nothing", [](platform::Layer&) { }, false },
        { "an endless loop", [](platform::Layer& l) { l.add(loop(1), "a"); }, true },
        { "no begin time", [](platform::Layer& l) { l.add(platform::BasicAnimation("opacity"), "a"); }, true },
        { "finished",
            [](platform::Layer& l) {
                platform::BasicAnimation a("opacity");
                a.beginTime = 50;
                a.duration = 1;
                l.add(a, "a");
            },
            false },
        { "under way",
            [](platform::Layer& l) {
                platform::BasicAnimation a("opacity");
                a.beginTime = 99.5;
                a.duration = 1;
                l.add(a, "a");
            },
            true },
        { "a running emitter below", [](platform::Layer& l) { l.addSublayer(emitter({})); }, true },
        { "a mask that moves", [](platform::Layer& l) { l.setMask(looping(1)); }, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = platform::Layer::make();
        c.build(*layer);
        EXPECT_EQ(EpisodicLoops::isAnimating(*layer), c.animating);
    }
}
