/*
 * Checks when an emitter counts as quiet, and that the compositor then hands back the same frame
 * again. The scripts change emitters under a virtual clock, because the moment of a change decides
 * which particles are still alive later. The first test asks isQuiet directly for a given time;
 * the second renders one emitter before and after its last particle dies.
 */
#include "Platform/Compositor/EmitterQuiet.hpp"

#include "Platform/Compositor/Compositor.hpp"
#include "Platform/DrawingContext.hpp"
#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace tavras;
using namespace tavras::platform;

namespace {

// With the default range of 0 every particle lives exactly the given lifetime.
EmitterCell cell(float rate, float life, float range = 0)
{
    EmitterCell c;
    c.name = "c";
    c.birthRate = rate;
    c.lifetime = life;
    c.lifetimeRange = range;
    return c;
}

}

TEST(EmitterQuiet, QuietOnlyWhenNothingIsEmittedAndEverythingHasDied)
{
    struct Case {
        char const* name;
        std::function<void(EmitterLayer&)> script;
        double at;
        bool quiet;
    };
    // The layer is made at time 10; each script sets the clock as it goes.
    auto at = [](double t) { MediaClock::setVirtualTime(t); };
    // The asked time is separate from the clock, so it may lie before the last change. For the
    // switched-off cells, the longest life is 2 + 1 = 3, so the last particle can live until 23:
    // 22.9 is not quiet, 23.1 is.
    Case const cases[] = {
        { "no cells", [](EmitterLayer&) { }, 12, true },
        { "emitting", [](EmitterLayer& e) { e.setEmitterCells({ cell(5, 2) }); }, 30, false },
        { "switched off, particles alive", [&](EmitterLayer& e) { e.setEmitterCells({ cell(5, 2, 1) }); at(20); e.setBirthRate(0); }, 22.9, false },
        { "switched off, all died", [&](EmitterLayer& e) { e.setEmitterCells({ cell(5, 2, 1) }); at(20); e.setBirthRate(0); }, 23.1, true },
        { "cells that emit nothing", [](EmitterLayer& e) { e.setEmitterCells({ cell(0, 2) }); }, 30, true },
        { "switched on later", [&](EmitterLayer& e) { e.setEmitterCells({ cell(5, 2) }); e.setBirthRate(0); at(20); e.setBirthRate(1); }, 25, false },
        { "before switching on", [&](EmitterLayer& e) { e.setBirthRate(0); e.setEmitterCells({ cell(5, 2) }); at(20); e.setBirthRate(1); }, 15, true },
        { "children outlive their parents",
            [&](EmitterLayer& e) {
                // A parent emitted just before 20 lives until 21 and can still emit a child that
                // lives 4 more, so 24.5 falls before the end at 25.
                auto parent = cell(5, 1);
                parent.emitterCells = { cell(3, 4) };
                e.setEmitterCells({ parent });
                at(20);
                e.setBirthRate(0);
            },
            24.5, false },
        { "a looping timeline", [](EmitterLayer& e) { e.setDuration(5); }, 12, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the emitter and anew for each case, so a time set by one script doesn't
        // carry over to the next layer.
        test::VirtualClock clock(10);
        auto emitter = EmitterLayer::make();
        c.script(*emitter);
        EXPECT_EQ(isQuiet(*emitter, c.at), c.quiet);
    }
}

TEST(EmitterQuiet, TheCompositorKeepsTheFrameOfAQuietEmitter)
{
    test::VirtualClock clock(10);
    auto root = Layer::make();
    root->setBounds({ 0, 0, 32, 32 });
    auto emitter = EmitterLayer::make();
    emitter->setFrame({ 0, 0, 32, 32 });
    emitter->setEmitterPosition({ 16, 16 });
    auto dot = DrawingContext::bitmap(4, 4);
    dot->setFillColor({ 1, 1, 1, 1 });
    dot->fill(Rect { 0, 0, 4, 4 });
    auto spark = cell(20, 1);
    spark.contents = dot->makeImage();
    spark.velocity = 10;
    emitter->setEmitterCells({ spark });
    root->addSublayer(emitter);
    // The clock moves before the rate changes, so emission stops at 12; with a lifetime of 1, the
    // last spark is gone by 13.
    MediaClock::setVirtualTime(12);
    emitter->setBirthRate(0);

    Compositor compositor;
    // At 12.5 and 12.6 sparks still move, so each call must give a new frame.
    auto alive = compositor.render(*root, 12.5, 32, 32, 1);
    EXPECT_NE(compositor.render(*root, 12.6, 32, 32, 1), alive);
    // The first frame after 13 is the one kept, however far the time then jumps.
    auto quiet = compositor.render(*root, 13.5, 32, 32, 1);
    EXPECT_EQ(compositor.render(*root, 14, 32, 32, 1), quiet);
    EXPECT_EQ(compositor.render(*root, 60, 32, 32, 1), quiet);
    EXPECT_EQ(compositor.particleCount(), 0u);
}
