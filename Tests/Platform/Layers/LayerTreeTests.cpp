/*
 * Checks the arithmetic and rules of the layer tree: how transforms combine, how a frame follows
 * from bounds, position, anchor and transform, how a layer changes parents, and how animations
 * give values over time. Most animation checks ask for a value at an explicit time and need no
 * clock. The Transaction test instead sets a virtual clock to 10 and drives the main run loop,
 * since its completion blocks run from there.
 */
#include "Platform/Layers/GradientLayer.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/MediaClock.hpp"
#include "Platform/Layers/ShapeLayer.hpp"
#include "Platform/Layers/TimingFunction.hpp"
#include "Platform/Layers/Transaction.hpp"
#include "Platform/RunLoop/RunLoop.hpp"

#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras::platform;

namespace {

// The cosine of M_PI / 2 is about 6e-17 in doubles, not 0, so a frame that went through a rotation
// cannot be compared exactly.
void expectNear(Rect a, Rect b)
{
    EXPECT_NEAR(a.minX(), b.minX(), 1e-9);
    EXPECT_NEAR(a.minY(), b.minY(), 1e-9);
    EXPECT_NEAR(a.width, b.width, 1e-9);
    EXPECT_NEAR(a.height, b.height, 1e-9);
}

}

TEST(Transform3D, ConcatenationAppliesTheFirstTransformFirst)
{
    auto scaleThenMove = Transform3D::scale(2, 3).concatenating(Transform3D::translation(10, 0));
    // (1, 1) is scaled to (2, 3), then moved to (12, 3). In the other order below it is moved to
    // (11, 1), then scaled to (22, 3).
    EXPECT_EQ(scaleThenMove.apply({ 1, 1 }), (Point { 12, 3 }));
    auto moveThenScale = Transform3D::translation(10, 0).concatenating(Transform3D::scale(2, 3));
    EXPECT_EQ(moveThenScale.apply({ 1, 1 }), (Point { 22, 3 }));
    auto quarter = Transform3D::rotation(M_PI / 2).apply({ 1, 0 });
    EXPECT_NEAR(quarter.x, 0, 1e-12);
    EXPECT_NEAR(quarter.y, 1, 1e-12);
    EXPECT_TRUE(Transform3D::identity().isIdentity());
}

TEST(Transform3D, TwoDimensionalPartsRoundTrip)
{
    struct Case {
        char const* name;
        Transform2DParts parts;
    };
    Case const cases[] = {
        { "plain", { 2, 3, 0.5, 7, -4 } },
        { "mirrored in y", { 1.5, -1, -0.3, 0, 0 } },
        { "zero x scale", { 0, 2, 0.25, 1, 1 } },
        { "zero scale", { 0, 0, 0, 3, 4 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = c.parts.transform();
        auto back = Transform2DParts::of(t);
        auto again = back.transform();
        // Compares matrices because parts are not unique: at zero scale every rotation gives the
        // same matrix. The loop steps from m11 through memory, so the sixteen entries must lie
        // next to each other as doubles.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR((&again.m11)[i], (&t.m11)[i], 1e-12);
        EXPECT_NEAR(back.scaleY, c.parts.scaleY, 1e-12);
    }
    // A mirror in x reads as a turn by π with y mirrored: the same picture.
    auto mirrored = Transform2DParts::of(Transform3D::scale(-1, 1));
    // A turn by π and one by -π are the same, so either sign will do.
    EXPECT_NEAR(std::abs(mirrored.rotation), M_PI, 1e-12);
    EXPECT_NEAR(mirrored.scaleY, -1, 1e-12);
}

TEST(TimingFunction, NamedCurves)
{
    EXPECT_DOUBLE_EQ(TimingFunction::linear().evaluate(0.3), 0.3);
    EXPECT_NEAR(TimingFunction::easeInEaseOut().evaluate(0.5), 0.5, 1e-9);
    // Control points (0.42, 0, 1, 1) at x = 0.5: t ≈ 0.6245, y = t³ + 0 … ≈ 0.3153.
    EXPECT_NEAR(TimingFunction::easeIn().evaluate(0.5), 0.3153, 1e-3);
    // Ease out is ease in turned by half a circle, so its value at x is 1 minus ease in at 1 - x.
    EXPECT_NEAR(TimingFunction::easeOut().evaluate(0.5), 1 - 0.3153, 1e-3);
    // Input outside 0 to 1 is held at the ends of the curve.
    EXPECT_DOUBLE_EQ(TimingFunction::easeOut().evaluate(-1), 0);
    EXPECT_DOUBLE_EQ(TimingFunction::easeOut().evaluate(2), 1);
}

TEST(Layer, FrameFollowsAnchorAndTransform)
{
    auto layer = Layer::make();
    layer->setFrame(Rect { 10, 20, 100, 50 });
    EXPECT_EQ(layer->bounds(), (Rect { 0, 0, 100, 50 }));
    // The anchor starts in the middle, so the position is 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45.
    EXPECT_EQ(layer->position(), (Point { 60, 45 }));
    layer->setAnchorPoint({ 0, 0 });
    // Changing the anchor keeps the position, so it is the frame that moves.
    EXPECT_EQ(layer->frame(), (Rect { 60, 45, 100, 50 }));
    layer->setAnchorPoint({ 0.5, 0.5 });
    layer->setTransform(Transform3D::rotation(M_PI / 2));
    // A quarter turn about (60, 45) swaps the sides to 50 by 100, so the origin becomes 60 - 25 =
    // 35 and 45 - 50 = -5.
    expectNear(layer->frame(), Rect { 35, -5, 50, 100 });
    layer->setTransform(Transform3D::scale(0, 1));
    // A scale of zero flattens the frame onto the anchor's x and must still give finite numbers.
    expectNear(layer->frame(), Rect { 60, 20, 0, 50 });
}

TEST(Layer, SublayersKeepOrderAndHaveOneParent)
{
    auto root = Layer::make();
    auto a = Layer::make(), b = Layer::make(), c = Layer::make();
    root->addSublayer(a);
    root->addSublayer(b);
    root->insertSublayer(c, 0);
    EXPECT_EQ(root->sublayers(), (std::vector { c, a, b }));
    auto other = Layer::make();
    // Adding a layer elsewhere takes it out of its old parent, with no removal by the caller.
    other->addSublayer(a);
    EXPECT_EQ(root->sublayers(), (std::vector { c, b }));
    EXPECT_EQ(a->superlayer(), other);
    // Given a sibling instead of an index, the layer goes directly before it.
    root->insertSublayer(a, *b);
    EXPECT_EQ(root->sublayers(), (std::vector { c, a, b }));
    EXPECT_TRUE(other->sublayers().empty());
    b->removeFromSuperlayer();
    EXPECT_EQ(b->superlayer(), nullptr);
    EXPECT_EQ(root->sublayers(), (std::vector { c, a }));
}

TEST(Layer, AddedAnimationIsACopyAndReplacesItsKey)
{
    auto layer = Layer::make();
    BasicAnimation fade("opacity");
    fade.fromValue = 0.0;
    fade.toValue = 1.0;
    fade.duration = 2;
    fade.beginTime = 1;
    layer->add(fade, "fade");
    fade.toValue = 0.5;
    // Time 2 is halfway through a fade from 1 to 3, so 0 to 1 gives 0.5. The toValue changed after
    // adding has no effect until the fade is added again, when 0 to 0.5 gives 0.25.
    EXPECT_EQ(std::get<double>(*layer->presentationValue("opacity", 2)), 0.5);
    layer->add(fade, "fade");
    EXPECT_EQ(std::get<double>(*layer->presentationValue("opacity", 2)), 0.25);
    EXPECT_EQ(layer->animationKeys().size(), 1u);
    layer->removeAnimation("fade");
    EXPECT_EQ(layer->animation("fade"), nullptr);
    // With the animation gone, the layer's own opacity shows again.
    EXPECT_EQ(std::get<double>(*layer->presentationValue("opacity", 2)), 1);
}

TEST(Layer, KindsExposeTheirAnimatableProperties)
{
    auto gradient = GradientLayer::make();
    std::vector<GraphicsColor> dusk { { 0.1, 0.1, 0.3, 1 }, { 0.9, 0.5, 0.2, 1 } };
    gradient->setColors(dusk);
    EXPECT_EQ(std::get<std::vector<GraphicsColor>>(*gradient->modelValue("colors")), dusk);
    BasicAnimation fade("colors");
    std::vector<GraphicsColor> night { { 0, 0, 0, 1 }, { 0, 0, 0, 1 } };
    fade.toValue = night;
    fade.duration = 2;
    fade.beginTime = 1;
    gradient->add(fade, "colorFade");
    auto mid = std::get<std::vector<GraphicsColor>>(*gradient->presentationValue("colors", 2));
    // The fade has no fromValue, so it starts from the layer's own colors: red goes from 0.9 to 0
    // and is 0.45 halfway.
    EXPECT_DOUBLE_EQ(mid[1].red, 0.45);
    EXPECT_TRUE(gradient->setModelValue("colors", mid));
    EXPECT_EQ(gradient->colors(), mid);

    auto shape = ShapeLayer::make();
    EXPECT_EQ(shape->fillColor(), (GraphicsColor { 0, 0, 0, 1 }));
    shape->setPath(Path::roundedRect(Rect { 0, 0, 20, 10 }, 4, 4));
    EXPECT_EQ(shape->path()->boundingBox(), (Rect { 0, 0, 20, 10 }));
    // false reports that the shape layer does not take lineWidth by name.
    EXPECT_FALSE(shape->setModelValue("lineWidth", 2.0));
}

TEST(Transaction, CompletionWaitsForTheAnimationsAddedInIt)
{
    tavras::test::VirtualClock clock(10);
    auto layer = Layer::make();
    int completed = 0;
    Transaction::begin();
    Transaction::setDisableActions(true);
    EXPECT_TRUE(Transaction::disableActions());
    Transaction::setCompletionBlock([&] { ++completed; });
    BasicAnimation fade("opacity");
    fade.toValue = 0.0;
    fade.duration = 0.4;
    layer->add(fade, "restFade");
    // The fade changes only what is presented; this makes the layer's own opacity match where the
    // fade ends.
    layer->setOpacity(0);
    Transaction::commit();
    EXPECT_FALSE(Transaction::disableActions());

    // Added at 10 and lasting 0.4, the fade ends at 10.4: the block must still wait at 10.3 and
    // have run by 10.5.
    RunLoop::main().runUntil(10.3);
    EXPECT_EQ(completed, 0);
    RunLoop::main().runUntil(10.5);
    EXPECT_EQ(completed, 1);

    // Without animations the block runs on the next turn.
    {
        // The scope commits at its closing brace, which has to come before the run loop turn
        // below.
        Transaction::Scope scope;
        Transaction::setCompletionBlock([&] { ++completed; });
    }
    RunLoop::main().runOnce();
    EXPECT_EQ(completed, 2);
}
