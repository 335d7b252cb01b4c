/*
 * Samples animated layers at chosen media times and compares the results with values worked out by
 * hand. Time passes from the media clock through each layer's begin time, speed, offset and
 * looping to the animation, which turns it into a fraction of its duration and then into a value
 * laid over the model. Where the moment of adding an animation or changing an emitter matters, the
 * virtual clock is set first. Elsewhere the sample time is simply passed in. After an animation
 * object is changed, it is added again under the same key to take effect.
 */
#include "Platform/Layers/Animation.hpp"
#include "Platform/Layers/EmitterLayer.hpp"
#include "Platform/Layers/Layer.hpp"
#include "Platform/Layers/MediaClock.hpp"

#include "TestSupport/VirtualClock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tavras::platform;

namespace {

class TimingModel : public ::testing::Test {
protected:
    tavras::test::VirtualClock clock;

    // Reads one animated number. A missing value is reported with its key path and time and then
    // becomes NaN, which equals nothing, so the caller's comparison fails as well instead of
    // reading an empty optional. A value of another type makes std::get throw.
    static double number(Layer const& layer, std::string const& keyPath, double t)
    {
        auto value = layer.presentationValue(keyPath, t);
        EXPECT_TRUE(value.has_value()) << keyPath << " at " << t;
        return value ? std::get<double>(*value) : std::nan("");
    }
};

struct Sample {
    double time;
    double expected;
};

}

TEST_F(TimingModel, DiscreteKeyframesHoldEachValueFromItsKeyTime)
{
    auto layer = Layer::make();
    layer->setOpacity(1);
    KeyframeAnimation flip("opacity");
    flip.values = { 0.1, 0.5, 0.9 };
    // Discrete mode takes one more key time than there are values: value i holds from key time i
    // up to key time i + 1. Over 4 seconds from 10 the changes fall at 11 and 13, and at 14 the
    // model's 1 is back.
    flip.keyTimes = { 0, 0.25, 0.75, 1 };
    flip.calculationMode = CalculationMode::discrete;
    flip.duration = 4;
    flip.beginTime = 10;
    layer->add(flip, "flip");

    // The animation plays from media time 10 to 14, then is removed.
    for (auto s : { Sample { 9.9, 1 }, Sample { 10, 0.1 }, Sample { 10.99, 0.1 }, Sample { 11, 0.5 }, Sample { 12.9, 0.5 }, Sample { 13, 0.9 }, Sample { 13.99, 0.9 }, Sample { 14, 1 } }) {
        SCOPED_TRACE(s.time);
        EXPECT_DOUBLE_EQ(number(*layer, "opacity", s.time), s.expected);
    }

    // With n key times the last value lasts from its key time to the end.
    flip.keyTimes = { 0, 0.5, 0.75 };
    // Both settings are needed to see a value after the end: forwards keeps the last value, and
    // removedOnCompletion false keeps the animation on the layer. The key times 0.5 and 0.75 now
    // mean 12 and 13, so 12.5 reads 0.5.
    flip.fillMode = FillMode::forwards;
    flip.removedOnCompletion = false;
    layer->add(flip, "flip");
    EXPECT_DOUBLE_EQ(number(*layer, "opacity", 12.5), 0.5);
    EXPECT_DOUBLE_EQ(number(*layer, "opacity", 13.5), 0.9);
    EXPECT_DOUBLE_EQ(number(*layer, "opacity", 20), 0.9);
}

TEST_F(TimingModel, PacedKeyframesMoveAtOneSpeedAndIgnoreKeyTimes)
{
    MediaClock::setVirtualTime(100);
    auto layer = Layer::make();
    layer->setPosition({ 7, 3 });
    KeyframeAnimation slide("position.x");
    slide.values = { 0.0, 10.0, 40.0 };
    // These key times and the easing below would change the result if paced mode used them. With
    // 0.9 the value 10 would come at 107.2, but it is expected at 102, a quarter of the way in
    // because 10 is a quarter of the 40 points.
    slide.keyTimes = { 0, 0.9, 1 };
    slide.timingFunctions = { TimingFunction::easeIn(), TimingFunction::easeOut() };
    slide.calculationMode = CalculationMode::paced;
    slide.duration = 8;
    // Added without a begin time: it begins at the layer's time when added, 100.
    layer->add(slide, "slide");
    EXPECT_EQ(layer->animation("slide")->beginTime, 0);
    // The stored begin time stays 0, meaning unset, while the layer keeps the resolved time apart
    // from it.
    EXPECT_EQ(layer->resolvedBeginTime("slide"), 100);

    // 40 points in 8 seconds: 5 points a second throughout.
    for (auto s : { Sample { 100, 0 }, Sample { 101, 5 }, Sample { 102, 10 }, Sample { 104, 20 }, Sample { 107.5, 37.5 } }) {
        SCOPED_TRACE(s.time);
        EXPECT_NEAR(number(*layer, "position.x", s.time), s.expected, 1e-9);
    }
    // The other component and the model are untouched.
    EXPECT_EQ(std::get<Point>(*layer->presentationValue("position", 104)), (Point { 20, 3 }));
    // Animating position.x leaves the stored position alone: the 20 above is seen in the
    // presentation value only.
    EXPECT_EQ(layer->position(), (Point { 7, 3 }));
}

TEST_F(TimingModel, AutoreversingRepeatThroughParentSpeedAndOffset)
{
    // The parent's local time is (t − 5) × 2 + 3.
    auto parent = Layer::make();
    parent->setBeginTime(5);
    parent->setSpeed(2);
    parent->setTimeOffset(3);
    auto layer = Layer::make();
    parent->addSublayer(layer);
    layer->setOpacity(0.2f);

    BasicAnimation pulse("opacity");
    pulse.fromValue = 0.0;
    pulse.toValue = 1.0;
    pulse.duration = 2;
    pulse.autoreverses = true;
    // One cycle is 2 seconds up and 2 down, so 1.5 cycles last 6 seconds and end at the top. That
    // is why the held value is 1.
    pulse.repeatCount = 1.5;
    // Begin times are in the superlayer chain's local time, not media time. The parent's time is 3
    // when media time is 5, so the animation starts at media time 5.
    pulse.beginTime = 3;
    pulse.fillMode = FillMode::forwards;
    pulse.removedOnCompletion = false;
    layer->add(pulse, "pulse");

    // Animation time is parent time − 3: up 0..2, down 2..4, up 4..6, then held.
    auto at = [](double animationTime) { return (animationTime + 3 - 3) / 2 + 5; };
    // Animation time 3 is halfway down, giving 0.5, and 4.5 is a quarter of the way up again,
    // giving 0.25. At parent speed 2, six seconds of animation take three of media time, from 5 to
    // 8.
    for (auto s : { Sample { 0.5, 0.25 }, Sample { 2, 1 }, Sample { 3, 0.5 }, Sample { 4, 0 }, Sample { 4.5, 0.25 }, Sample { 5.5, 0.75 }, Sample { 6, 1 }, Sample { 9, 1 } }) {
        SCOPED_TRACE(s.time);
        EXPECT_NEAR(number(*layer, "opacity", at(s.time)), s.expected, 1e-12);
    }
    // Before it begins the model shows (fill forwards only).
    EXPECT_NEAR(number(*layer, "opacity", at(-0.5)), 0.2, 1e-7);

    // Two whole reversing cycles end where they started.
    pulse.repeatCount = 2;
    layer->add(pulse, "pulse");
    EXPECT_NEAR(number(*layer, "opacity", at(8)), 0, 1e-12);
    EXPECT_NEAR(number(*layer, "opacity", at(20)), 0, 1e-12);
}

TEST_F(TimingModel, PausedThenResumedTreeContinuesWithoutAJump)
{
    struct Case {
        float speed;
        double expectedAtNine;
    };
    for (auto c : { Case { 1, 40 }, Case { 2, 50 } }) {
        SCOPED_TRACE(c.speed);
        // The second case must start again from 0, since the first left the clock at 9 or before.
        // The animation has no begin time, so its start is taken from the clock when it is added.
        MediaClock::useVirtualTime(0);
        auto root = Layer::make();
        auto art = Layer::make();
        root->addSublayer(art);
        BasicAnimation move("position.x");
        move.fromValue = 0.0;
        move.toValue = 100.0;
        move.duration = 10;
        art->add(move, "move");

        MediaClock::setVirtualTime(3);
        // Pausing as the renderer's pauser does: freeze at the local time now.
        double t = root->convertTime(currentMediaTime(), nullptr);
        // With speed 0 the local time no longer depends on media time and equals the offset, here
        // 3. The time has to be read before the speed changes, or the moment to freeze at would be
        // lost.
        root->setSpeed(0);
        root->setTimeOffset(t);
        EXPECT_DOUBLE_EQ(number(*art, "position.x", 3), 30);
        MediaClock::setVirtualTime(8);
        EXPECT_DOUBLE_EQ(number(*art, "position.x", 8), 30);

        // Resuming: begin so that the local time continues at the offset.
        double offset = root->timeOffset();
        // Speed, offset and begin time are all reset before the time is converted. While the speed
        // is still 0 the conversion would give the frozen time and not the running one.
        root->setSpeed(c.speed);
        root->setTimeOffset(0);
        root->setBeginTime(0);
        double now = root->convertTime(currentMediaTime(), nullptr);
        // At speed 2 the converted time is 16 and the offset 3, so the begin time is (16 − 3) / 2
        // = 6.5. Local time at 8 is then (8 − 6.5) × 2 = 3, just where it stopped.
        root->setBeginTime((now - offset) / c.speed);
        EXPECT_DOUBLE_EQ(root->localTime(8), 3);
        EXPECT_DOUBLE_EQ(number(*art, "position.x", 8), 30);
        // One more second of media time adds 10 at speed 1 and 20 at speed 2.
        EXPECT_DOUBLE_EQ(number(*art, "position.x", 9), c.expectedAtNine);
    }
}

TEST_F(TimingModel, EmitterLocalTimeLoopsWithItsDuration)
{
    auto parent = Layer::make();
    parent->setSpeed(0.5);
    auto emitter = EmitterLayer::make();
    parent->addSublayer(emitter);
    emitter->setDuration(2);
    // A duration alone would not loop. Media time 5 is 2.5 in the parent, which wraps to 0.5, and
    // 10.5 is 5.25, which wraps to 1.25.
    emitter->setRepeatCount(std::numeric_limits<float>::infinity());

    // Parent time runs at half speed; the emitter's wraps every 2 seconds of it.
    for (auto s : { Sample { 1, 0.5 }, Sample { 3, 1.5 }, Sample { 5, 0.5 }, Sample { 10.5, 1.25 } }) {
        SCOPED_TRACE(s.time);
        EXPECT_DOUBLE_EQ(emitter->localTime(s.time), s.expected);
    }

    // Changes to what is emitted are stamped in the emitter's own time.
    MediaClock::setVirtualTime(7);
    EmitterCell snow;
    snow.name = "snow";
    snow.birthRate = 4;
    emitter->setEmitterCells({ snow });
    MediaClock::setVirtualTime(9);
    emitter->setBirthRate(0);
    auto changes = emitter->changes();
    ASSERT_EQ(changes.size(), 3u);
    // Entry 0 was there before either setter ran. Media time 7 is 3.5 in the parent, wrapped to
    // 1.5. The next change, at 9, is 4.5 wrapped to 0.5, so a later change can carry a smaller
    // time and the list can't be ordered by layerTime.
    EXPECT_DOUBLE_EQ(changes[1].layerTime, 1.5);
    EXPECT_EQ(changes[1].birthRate, 1);
    // The birth rate of 1 above is the emitter's own, not the cell's 4. The entry holds the whole
    // state at that moment, not just what was changed.
    EXPECT_EQ(changes[1].cells, std::vector { snow });
    EXPECT_DOUBLE_EQ(changes[2].layerTime, 0.5);
    EXPECT_EQ(changes[2].birthRate, 0);
}

// A walk down the tree reads each layer's time from its superlayer's, and
// an emitter's changes by their revision: the same as asking each layer.
TEST_F(TimingModel, WhatATreeWalkReadsMatchesEachLayer)
{
    auto root = Layer::make();
    root->setBeginTime(0.25);
    root->setSpeed(1.5);
    auto parent = Layer::make();
    parent->setTimeOffset(0.7);
    parent->setDuration(1.3);
    // Endless repeats with reversal make the parent's time fold back every 1.3 seconds, so the
    // walk has to carry looped time down and not just a scale and an offset.
    parent->setRepeatCount(std::numeric_limits<float>::infinity());
    parent->setAutoreverses(true);
    auto emitter = EmitterLayer::make();
    emitter->setSpeed(0.3F);
    root->addSublayer(parent);
    parent->addSublayer(emitter);
    for (double t : { -1.0, 0.0, 0.1, 1.0 / 3, 2.9, 17.123 }) {
        SCOPED_TRACE(t);
        double const rootTime = root->localTimeFromSuperlayer(t);
        // Exact equality is meant here, without a tolerance: both routes must do the same
        // arithmetic in the same order, even for times such as 1/3 that have no exact binary form.
        EXPECT_EQ(rootTime, root->localTime(t));
        double const parentTime = parent->localTimeFromSuperlayer(rootTime);
        EXPECT_EQ(parentTime, parent->localTime(t));
        EXPECT_EQ(emitter->localTimeFromSuperlayer(parentTime), emitter->localTime(t));
    }

    // Only keyed animations count, as in animationKeys().
    EXPECT_FALSE(emitter->hasAnimationKeys());
    BasicAnimation fade("opacity");
    fade.duration = 1;
    emitter->add(fade, "");
    EXPECT_FALSE(emitter->hasAnimationKeys());
    emitter->add(fade, "fade");
    EXPECT_TRUE(emitter->hasAnimationKeys());

    // Every change, even to equal values, and every other emitter has a revision of its own.
    auto const first = emitter->changesRevision();
    EXPECT_NE(EmitterLayer::make()->changesRevision(), first);
    emitter->setBirthRate(emitter->birthRate());
    EXPECT_NE(emitter->changesRevision(), first);
    // Reading the revision must not use up a new one, or nobody could tell by comparing that
    // nothing has changed.
    EXPECT_EQ(emitter->changesRevision(), emitter->changesRevision());
}

TEST_F(TimingModel, GroupTimingReachesItsChildren)
{
    auto layer = Layer::make();
    AnimationGroup group;
    group.duration = 4;
    group.beginTime = 1;
    group.repeatCount = std::numeric_limits<double>::infinity();
    group.timeOffset = 1; // starts a quarter of the way in
    BasicAnimation fade("opacity");
    fade.fromValue = 0.0;
    fade.toValue = 1.0; // duration 0: the group's 4 seconds
    BasicAnimation grow("transform.scale");
    grow.fromValue = 1.0;
    grow.toValue = 2.0;
    grow.duration = 2;
    // Counted in the group's time, so the child starts 2 seconds into each 4-second pass.
    grow.beginTime = 2;
    group.add(fade);
    group.add(grow);
    layer->add(group, "drift");

    // Group time at media t is (t − 1) + 1, looped into 0..4.
    EXPECT_DOUBLE_EQ(number(*layer, "opacity", 1), 0.25);
    // Group time 3 of 4 gives 0.75. At media time 4 the group time reaches 4, wraps to 0, and the
    // fade starts over.
    EXPECT_DOUBLE_EQ(number(*layer, "opacity", 3), 0.75);
    EXPECT_DOUBLE_EQ(number(*layer, "opacity", 4), 0);
    // The scale child runs over group time 2..4 only.
    EXPECT_DOUBLE_EQ(number(*layer, "transform.scale", 1.5), 1);
    // Group time 3 is one second into the child's two, halfway from 1 to 2. At 3.9 it is 1.9 of 2
    // seconds, giving 1.95.
    EXPECT_DOUBLE_EQ(number(*layer, "transform.scale", 3), 1.5);
    EXPECT_DOUBLE_EQ(number(*layer, "transform.scale", 3.9), 1.95);

    // A group timing function eases the time its children see.
    group.timingFunction = TimingFunction::easeInEaseOut();
    layer->add(group, "drift");
    // Ease-in-ease-out is symmetric, so the midpoint stays at 0.5, while a quarter of the way in
    // the eased time lags behind 0.25.
    EXPECT_NEAR(number(*layer, "opacity", 2), 0.5, 1e-9);
    EXPECT_LT(number(*layer, "opacity", 1), 0.25);
}

TEST_F(TimingModel, LinearAndCubicKeyframesWithSegmentTiming)
{
    KeyframeAnimation a("position.y");
    a.values = { 0.0, 10.0, 30.0, 30.0 };
    a.keyTimes = { 0, 0.5, 0.75, 1 };
    // valueAt() takes a fraction of the duration. At 0.25 it is halfway through the first segment,
    // between 0 and 10. At 0.625 it is halfway between key times 0.5 and 0.75, so between 10 and
    // 30.
    EXPECT_DOUBLE_EQ(std::get<double>(*a.valueAt(0.25)), 5);
    EXPECT_DOUBLE_EQ(std::get<double>(*a.valueAt(0.625)), 20);
    EXPECT_DOUBLE_EQ(std::get<double>(*a.valueAt(1)), 30);
    a.timingFunctions = { TimingFunction::easeInEaseOut(), TimingFunction::linear() };
    EXPECT_NEAR(std::get<double>(*a.valueAt(0.25)), 5, 1e-9); // symmetric at the middle
    // Fraction 0.1 is a fifth of the first segment, which would be 2 if linear; easing keeps it
    // below that. The second segment has its own linear function, so 0.625 still gives 20.
    EXPECT_LT(std::get<double>(*a.valueAt(0.1)), 2);
    EXPECT_DOUBLE_EQ(std::get<double>(*a.valueAt(0.625)), 20);

    // Catmull-Rom passes through the values and overshoots nothing at the ends.
    a.calculationMode = CalculationMode::cubic;
    // Without this the first segment's easing would still bend the position inside a segment
    // before the curve is evaluated.
    a.timingFunctions = {};
    EXPECT_DOUBLE_EQ(std::get<double>(*a.valueAt(0.5)), 10);
    // Segment 1 at u = 0.5: 0.5 × (2·10 + 0.5·(30 − 0) + 0.25·(0 − 50 + 120 − 30) + 0.125·(−0 + 30 − 90 + 30)).
    EXPECT_DOUBLE_EQ(std::get<double>(*a.valueAt(0.625)), 0.5 * (20 + 15 + 10 - 3.75));
}

TEST_F(TimingModel, KeyframesAlongAPathTurnWithIt)
{
    auto layer = Layer::make();
    KeyframeAnimation fly("position");
    Path path;
    path.moveTo({ 0, 0 });
    path.lineTo({ 10, 0 });
    path.lineTo({ 10, 30 });
    fly.path = path;
    fly.duration = 2;
    fly.beginTime = 1;
    fly.rotationMode = RotationMode::rotateAuto;
    layer->add(fly, "fly");
    // Two vertices' segments share the time evenly unless paced.
    EXPECT_EQ(std::get<Point>(*layer->presentationValue("position", 1.5)), (Point { 5, 0 }));
    // Media time 2.5 is three quarters of the way, so halfway along the second segment, which is
    // three times as long as the first but gets the same time.
    EXPECT_EQ(std::get<Point>(*layer->presentationValue("position", 2.5)), (Point { 10, 15 }));
    // The animation is for position, yet it also drives the rotation: on the second segment the
    // path heads along positive y, a quarter turn from the x axis.
    EXPECT_NEAR(std::get<double>(*layer->presentationValue("transform.rotation.z", 2.5)), M_PI / 2, 1e-9);

    fly.calculationMode = CalculationMode::paced;
    layer->add(fly, "fly");
    // 40 points in 2 seconds.
    auto at = [&](double t) { return std::get<Point>(*layer->presentationValue("position", t)); };
    EXPECT_NEAR(at(1.5).x, 10, 1e-9);
    EXPECT_NEAR(at(1.5).y, 0, 1e-9);
    // At 20 points a second, 1.5 seconds cover 30: 10 along the first segment and 20 up the
    // second. At 1.5 the layer is just at the corner.
    EXPECT_NEAR(at(2.5).y, 20, 1e-9);
}

TEST_F(TimingModel, SubKeyAndAdditiveAnimationsCombine)
{
    auto layer = Layer::make();
    layer->setTransform(Transform3D::translation(5, 6));
    BasicAnimation spin("transform.rotation.z");
    spin.fromValue = 0.0;
    spin.toValue = M_PI;
    spin.duration = 1;
    spin.beginTime = 1;
    layer->add(spin, "spin");
    BasicAnimation nudge("position");
    nudge.fromValue = Point { 0, 0 };
    nudge.toValue = Point { 10, 0 };
    nudge.additive = true;
    nudge.duration = 1;
    nudge.beginTime = 1;
    layer->setPosition({ 100, 100 });
    layer->add(nudge, "nudge");

    auto t = std::get<Transform3D>(*layer->presentationValue("transform", 1.5));
    // Halfway to π is a quarter turn, so m11 is its cosine, 0, and m12 its sine, 1. The
    // translation of 5 and 6 must survive, because only the rotation part of the transform is
    // replaced.
    EXPECT_NEAR(t.m11, 0, 1e-12);
    EXPECT_NEAR(t.m12, 1, 1e-12);
    EXPECT_DOUBLE_EQ(t.m41, 5);
    EXPECT_DOUBLE_EQ(t.m42, 6);
    // An additive animation is summed with the model: halfway it contributes 5, on top of 100.
    EXPECT_EQ(std::get<Point>(*layer->presentationValue("position", 1.5)), (Point { 105, 100 }));
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string> { "spin", "nudge" }));
    // Both animations start at 1 and last 1 second, so an end time equal to the given time already
    // counts as finished.
    layer->removeFinishedAnimations(2);
    EXPECT_TRUE(layer->animationKeys().empty());
}

TEST_F(TimingModel, EmitterCellBirthRateKeyPath)
{
    auto emitter = EmitterLayer::make();
    EmitterCell grain;
    grain.name = "grain";
    grain.birthRate = 60;
    emitter->setEmitterCells({ grain });
    // The middle part of the key path is the cell's name, which is how one cell among several is
    // picked.
    KeyframeAnimation gusts("emitterCells.grain.birthRate");
    gusts.values = { 18.0, 60.0 };
    gusts.duration = 10;
    gusts.beginTime = 1;
    emitter->add(gusts, "gusts-grain");
    // Five of ten seconds have passed, so the value is halfway from 18 to 60. At 0.5 the animation
    // hasn't begun and the cell's own 60 shows.
    EXPECT_DOUBLE_EQ(number(*emitter, "emitterCells.grain.birthRate", 6), 39);
    EXPECT_DOUBLE_EQ(number(*emitter, "emitterCells.grain.birthRate", 0.5), 60);
    EXPECT_TRUE(emitter->setModelValue("emitterCells.grain.birthRate", 0.0));
    EXPECT_EQ(emitter->emitterCells()[0].birthRate, 0);
    // A key path naming a cell that doesn't exist is reported as false.
    EXPECT_FALSE(emitter->setModelValue("emitterCells.none.birthRate", 1.0));
}
