/*
 * Checks that an emitter switched off and later restarted draws exactly what a newly made one
 * would. Both trees share size, background and emitter settings and are rendered at 60.75, so
 * their bytes can be compared, while a golden image guards the picture itself.
 */
#include "Platform/Compositor/Compositor.hpp"
#include "Platform/DrawingContext.hpp"
#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "TestSupport/VirtualClock.hpp"
#include "../Compositor/GoldenImage.hpp"

#include <gtest/gtest.h>

#include <numbers>

using namespace tavras;
using namespace tavras::platform;

namespace {

// Builds the same emitter on each call apart from its begin time. The fixed seed matters: the byte
// comparison needs both emitters to throw the same particles.
std::shared_ptr<EmitterLayer> fountain(double beginTime = 0)
{
    auto emitter = EmitterLayer::make();
    emitter->setBeginTime(beginTime);
    emitter->setFrame({ 0, 0, 64, 64 });
    emitter->setEmitterPosition({ 32, 8 });
    emitter->setSeed(3);
    auto dot = DrawingContext::bitmap(6, 6);
    dot->setFillColor({ 1, 1, 1, 1 });
    dot->fill(Path::ellipse({ 0, 0, 6, 6 }));
    EmitterCell cell;
    cell.name = "drop";
    cell.contents = dot->makeImage();
    cell.birthRate = 30;
    cell.lifetime = 2;
    cell.velocity = 30;
    cell.emissionLongitude = std::numbers::pi / 2;
    cell.emissionRange = 0.6;
    cell.color = { 0.4, 0.8, 1, 1 };
    emitter->setEmitterCells({ cell });
    return emitter;
}

}

// Setting an emitter's begin time to now and switching it on again starts
// its particles from nothing, as a new emitter would.
TEST(EmitterRestart, ANewBeginTimeStartsTheParticlesAgain)
{
    test::VirtualClock clock(50);
    auto root = Layer::make();
    root->setBounds({ 0, 0, 64, 64 });
    root->setBackgroundColor(GraphicsColor { 0.05, 0.05, 0.1, 1 });
    auto restarted = fountain();
    root->addSublayer(restarted);
    Compositor compositor;
    MediaClock::setVirtualTime(51);
    restarted->setBirthRate(0);
    MediaClock::setVirtualTime(60);
    // With the begin time moved first, the birth rate set at 60 counts as layer time 60 - 60 = 0.
    // Only that change is left, though the rate was also set at 51.
    restarted->setBeginTime(60);
    restarted->setBirthRate(1);
    EXPECT_EQ(restarted->changes().size(), 1u);
    EXPECT_EQ(restarted->changes().front().layerTime, 0);
    auto frame = compositor.render(*root, 60.75, 64, 64, 1);
    test::expectMatchesGolden(frame, "emitter-restart", 3, 8);

    // The same frame as an emitter made at the restart, in the same time.
    auto freshRoot = Layer::make();
    freshRoot->setBounds({ 0, 0, 64, 64 });
    freshRoot->setBackgroundColor(GraphicsColor { 0.05, 0.05, 0.1, 1 });
    freshRoot->addSublayer(fountain(60));
    // A separate compositor keeps the first render from having any part in this one.
    Compositor other;
    EXPECT_EQ(other.render(*freshRoot, 60.75, 64, 64, 1)->bytes, frame->bytes);
}
