/*
 * Drives a seeded simulation of a pet's movement by hand and checks its state after chosen steps.
 * The tests advance time through update, which takes the step length, the allowed x range and how
 * long the person has been away; calls such as poke, sleep or drop change the activity in between.
 * The brain's random choices follow from its seed, so a SeededRandom with the same seed predicts
 * them as long as both draw in the same order. Later tests push long scripted call sequences
 * through drive to compare whole brains and to count allocations.
 */
#include "TavraKit/AllocationCount.hpp"
#include "TavraKit/PetBrain.hpp"
#include "TavraKit/PetSize.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace tavras;

namespace {

ClosedRange const wide { 0, 1000 };

PetBehavior quiet()
{
    // Rests last exactly 10 s and nothing is left to chance but the walk draw.
    auto b = PetBehavior::preset(PetEnergy::curious);
    b.restDuration = { 10, 10 };
    return b;
}

}

TEST(PetBrain, PresetsAndStoredTexts)
{
    EXPECT_EQ(PetBehavior::preset(PetEnergy::calm), (PetBehavior { 20, { 12, 30 }, 0.25, { 40, 140 }, 45, 330, 1400, 0 }));
    EXPECT_EQ(PetBehavior::preset(PetEnergy::curious), (PetBehavior { 28, { 8, 20 }, 0.4, { 60, 220 }, 90, 330, 1400, 0 }));
    EXPECT_EQ(PetBehavior::preset(PetEnergy::playful), (PetBehavior { 45, { 4, 10 }, 0.6, { 80, 360 }, 180, 330, 1400, 0 }));

    EXPECT_EQ(pixelScale(PetSize::small), 2);
    EXPECT_EQ(pixelScale(PetSize::medium), 3);
    EXPECT_EQ(pixelScale(PetSize::large), 4);
    EXPECT_EQ(platform::encodeJson(PetSize::medium), "\"medium\"");
    EXPECT_EQ(platform::decodeJson<PetEnergy>("\"playful\""), PetEnergy::playful);
    // Stored texts are matched strictly here: an unknown size or a capital letter throws instead
    // of falling back to a default.
    EXPECT_THROW(platform::decodeJson<PetSize>("\"huge\""), platform::DecodingError);
    EXPECT_THROW(platform::decodeJson<PetEnergy>("\"Calm\""), platform::DecodingError);
    EXPECT_EQ(animationName(PetActivity::falling), "jump");
}

TEST(PetBrain, FramesPerSecondFollowTheActivity)
{
    PetBrain brain(100, quiet(), 1);
    EXPECT_EQ(brain.preferredFramesPerSecond(), 4);
    brain.settle(3);
    EXPECT_EQ(brain.preferredFramesPerSecond(), 4);
    struct Case {
        double walkSpeed;
        double multiplier;
        double fps;
    };
    // While walking, the rate is the absolute speed times the multiplier, held between 15 and 30:
    // 20 stays 20, 5 rises to 15, 45 drops to 30 and -20 counts as 20. Infinity and NaN must also
    // end at 30, so a NaN may not slip through the clamp.
    for (Case c : { Case { 20, 1, 20 }, Case { 5, 1, 15 }, Case { 45, 1, 30 }, Case { -20, 1, 20 }, Case { 20, INFINITY, 30 }, Case { 20, NAN, 30 } }) {
        SCOPED_TRACE(c.walkSpeed * c.multiplier);
        brain.behavior.walkSpeed = c.walkSpeed;
        brain.speedMultiplier = c.multiplier;
        brain.walk(500);
        EXPECT_EQ(brain.preferredFramesPerSecond(), c.fps);
    }
    brain.sleep(1);
    EXPECT_EQ(brain.preferredFramesPerSecond(), 2);
    // Puts the sleeping pet back on the floor and idle, so that the poke starts a jump from a
    // known state.
    brain.place(100, 0);
    brain.poke();
    EXPECT_EQ(brain.preferredFramesPerSecond(), 120);
}

TEST(PetBrain, StepIsLimitedAndStillKeepsThePetInRange)
{
    PetBrain brain(2000, quiet(), 7);
    // One update advances at most 0.25 s however long the step, which is why 5 s leaves the
    // animation time at 0.25. The range is applied in the same call, so x goes from 2000 to 1000
    // although the pet is only resting.
    brain.update(5, wide, 0);
    EXPECT_EQ(brain.x(), 1000);
    EXPECT_EQ(brain.animationTime(), 0.25);
    EXPECT_EQ(brain.activity(), PetActivity::idle);
    // Exactly 2 s of rest: seven more quarter seconds still rest, the eighth decides.
    for (int i = 0; i < 6; ++i)
        brain.update(1, wide, 0);
    // The first update and these six make seven steps of 0.25 s, or 1.75 s, so the first rest of 2
    // s is still running.
    EXPECT_EQ(brain.activity(), PetActivity::idle);
    EXPECT_DOUBLE_EQ(brain.animationTime(), 1.75);

    PetBrain hanging(-5, quiet(), 7);
    hanging.place(-5, 40);
    // A negative step counts as no time: height and animation time stay put. The state is still
    // brought up to date, with x moved from -5 to 0 and the pet, 40 above the floor, now falling.
    hanging.update(-1, wide, 0);
    EXPECT_EQ(hanging.x(), 0);
    EXPECT_EQ(hanging.activity(), PetActivity::falling);
    EXPECT_EQ(hanging.height(), 40);
    EXPECT_EQ(hanging.animationTime(), 0);
}

TEST(PetBrain, RestEndingInANarrowRangeLoafsInsteadOfStrolling)
{
    auto b = quiet();
    // The walk draw now succeeds every time, so only the range of width 1 can keep the pet from
    // strolling.
    b.walkChance = 1;
    PetBrain brain(10, b, 3);
    brain.update(0.25, { 10, 11 }, 0);
    for (int i = 0; i < 8; ++i)
        brain.update(0.25, { 10, 11 }, 0);
    EXPECT_EQ(brain.activity(), PetActivity::loafing);
    EXPECT_EQ(brain.x(), 10);
}

namespace {

// Steps a resting brain to just before its spell ends, checks it still rests,
// then past the end, where the next choice starts a new activity.
void expectSpell(PetBrain& brain, PetActivity activity, double seconds)
{
    // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_EQ(brain.activity(), activity);
    // Steps are cut to 0.25 s because update would shorten a longer one and the count would drift.
    // For 2 s this makes seven steps of 0.25 and one of 0.2495, ending at 1.9995; the 0.001
    // afterwards crosses the end.
    double left = seconds - 0.0005;
    while (left > 0) {
        brain.update(std::min(left, 0.25), wide, 0);
        left -= 0.25;
    }
    EXPECT_EQ(brain.activity(), activity);
    EXPECT_GT(brain.animationTime(), seconds - 0.001) << "the spell ended early";
    brain.update(0.001, wide, 0);
    // Animation time is the sign of a new spell, since an idle spell may be followed by another
    // idle one and the activity would not change.
    EXPECT_EQ(brain.animationTime(), 0) << "the spell should be over";
}

}

TEST(PetBrain, ChoiceAfterARestDrawsTwiceForARestAndThreeTimesForAStroll)
{
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        auto b = quiet();
        b.restDuration = { 1, 5 };
        b.walkChance = 0;
        // Rests: a walk draw and a duration each.
        {
            PetBrain brain(500, b, seed);
            // A twin of the brain's generator. It must make the same draws in the same order as
            // the brain, or every later prediction is off.
            SeededRandom r(seed);
            expectSpell(brain, PetActivity::idle, 2);
            for (int spell = 0; spell < 3; ++spell) {
                // With no walk chance the first draw still decides the kind of rest: below 0.5 the
                // pet loafs for one and a half times the drawn duration. A draw of 0.3 and a
                // duration of 2 give 3 s of loafing.
                double const d = r.unit();
                double const duration = r.doubleIn(1, 5);
                expectSpell(brain, d < 0.5 ? PetActivity::loafing : PetActivity::idle, d < 0.5 ? 1.5 * duration : duration);
            }
        }
        // With a hop chance the hop draw comes first.
        {
            // Large enough to make the brain take a hop draw, too small for that draw to succeed
            // in practice. With a chance of 0, as in the block above, no hop draw is taken, so the
            // twin must skip one value only here.
            b.hopChance = 1e-12;
            PetBrain brain(500, b, seed);
            SeededRandom r(seed);
            expectSpell(brain, PetActivity::idle, 2);
            r.unit();
            double const d = r.unit();
            double const duration = r.doubleIn(1, 5);
            expectSpell(brain, d < 0.5 ? PetActivity::loafing : PetActivity::idle, d < 0.5 ? 1.5 * duration : duration);
            b.hopChance = 0;
        }
        // A stroll: walk draw, distance, direction; the rest on arrival is the fourth.
        {
            b.walkChance = 1;
            b.tripLength = { 1, 2 };
            // At this speed one step of 0.01 s could cover 10, more than the longest trip of 2, so
            // the stroll ends within a single update and x stops exactly on its target.
            b.walkSpeed = 1000;
            PetBrain brain(500, b, seed);
            SeededRandom r(seed);
            expectSpell(brain, PetActivity::idle, 2);
            EXPECT_EQ(brain.activity(), PetActivity::walking);
            brain.update(0.01, wide, 0);
            r.unit();
            double const distance = r.doubleIn(1, 2);
            bool const right = r.unit() < 0.5;
            EXPECT_EQ(brain.x(), right ? 500 + distance : 500 - distance);
            EXPECT_EQ(brain.isFacingRight(), right);
            brain.behavior.walkChance = 0;
            // Arrival has already drawn the length of this rest, so the twin's fourth value must
            // match it.
            expectSpell(brain, PetActivity::idle, r.doubleIn(1, 5));
        }
    }
}

TEST(PetBrain, StrollTurnsBackAtTheEdgeAndEndsAtTheFarEndWhenNeitherWayFits)
{
    // Draw order: walk draw, distance, direction. Find seeds whose direction draw goes left.
    auto b = quiet();
    b.walkChance = 1;
    struct Case {
        char const* name;
        double x;
        ClosedRange trip;
        ClosedRange range;
        double target;
        bool facingRight;
    };
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        SeededRandom r(seed);
        r.unit();
        r.unit();
        // The third draw picks the direction tried first, and 0.5 or more means left. The expected
        // values below follow from it for each seed.
        bool const leftFirst = r.unit() >= 0.5;
        for (Case c : {
                 // From 20 a trip of 100 to the left would end at -80, outside the range, so the
                 // pet goes right to 120 whichever way was drawn.
                 Case { "turns back", 20, { 100, 100 }, { 10, 500 }, 120, true },
                 Case { "neither fits", 50, { 400, 400 }, { 0, 100 }, leftFirst ? 100.0 : 0.0, leftFirst },
             }) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            b.tripLength = c.trip;
            PetBrain brain(c.x, b, seed);
            // Replaces the 2 s first rest with one so short that the next update already chooses
            // the stroll.
            brain.settle(0.001);
            brain.update(0.01, c.range, 0);
            ASSERT_EQ(brain.activity(), PetActivity::walking);
            EXPECT_EQ(brain.isFacingRight(), c.facingRight);
            brain.update(0.25, c.range, 0);
            while (brain.activity() == PetActivity::walking)
                brain.update(0.25, c.range, 0);
            EXPECT_EQ(brain.x(), c.target);
        }
    }
}

TEST(PetBrain, SleepsWhileThePersonIsAwayAndWakesWhenTheyReturn)
{
    PetBrain brain(100, quiet(), 5);
    // The curious preset sends the pet to sleep after 90 s, and reaching exactly 90 is enough.
    brain.update(0.1, wide, 90);
    EXPECT_EQ(brain.activity(), PetActivity::sleeping);
    for (int i = 0; i < 1000; ++i)
        brain.update(0.25, wide, 5000);
    EXPECT_EQ(brain.activity(), PetActivity::sleeping);
    brain.update(0.25, wide, 0.5);
    EXPECT_EQ(brain.activity(), PetActivity::idle);
    EXPECT_EQ(brain.animationTime(), 0);

    // A nap runs its length and then waits for the person too.
    brain.sleep(1);
    for (int i = 0; i < 3; ++i)
        brain.update(0.25, wide, 0);
    EXPECT_EQ(brain.activity(), PetActivity::sleeping);
    brain.update(0.25, wide, 3);
    EXPECT_EQ(brain.activity(), PetActivity::sleeping);
    brain.update(0.25, wide, 0);
    EXPECT_EQ(brain.activity(), PetActivity::idle);
}

TEST(PetBrain, RestLengthsAfterDropLandWakeAndPlace)
{
    // Each start rests exactly its time: still idle just before, deciding just after.
    struct Case {
        char const* name;
        // A plain function pointer, so the lambdas in the table may not capture anything.
        void (*start)(PetBrain&);
        double rest;
    };
    auto land = [](PetBrain& b) {
        b.poke();
        while (b.activity() == PetActivity::jumping)
            b.update(1.0 / 120, wide, 0);
    };
    for (Case c : {
             Case { "drop at the floor", [](PetBrain& b) { b.pickUp(); b.drop(300, 0); }, 1.5 },
             Case { "landing", land, 1.2 },
             Case { "waking", [](PetBrain& b) { b.sleep(0); b.update(0.01, wide, 0); }, 2.5 },
             Case { "place", [](PetBrain& b) { b.place(300, 0); }, 2 },
             Case { "new brain", [](PetBrain&) {}, 2 },
         }) {
        SCOPED_TRACE(c.name);
        auto b = quiet();
        b.walkChance = 0;
        PetBrain brain(300, b, 11);
        c.start(brain);
        ASSERT_EQ(brain.activity(), PetActivity::idle);
        // Stops 0.001 s short of the rest and then steps 0.002 s, so a rest that is off by more
        // than about a millisecond fails on one side or the other.
        double left = c.rest - 0.001;
        while (left > 0) {
            brain.update(std::min(left, 0.25), wide, 0);
            left -= 0.25;
        }
        EXPECT_EQ(brain.activity(), PetActivity::idle);
        EXPECT_GT(brain.animationTime(), c.rest - 0.01);
        brain.update(0.002, wide, 0);
        EXPECT_EQ(brain.animationTime(), 0) << "a new spell starts";
    }
}

TEST(PetBrain, MoveOperationsAreIgnoredWhereTheyDoNotApply)
{
    PetBrain brain(100, quiet(), 2);
    // A sleeping pet ignores walk and settle, while pickUp below does take it out of its nap.
    brain.sleep(5);
    brain.walk(400);
    brain.settle(3);
    EXPECT_EQ(brain.activity(), PetActivity::sleeping);

    brain.pickUp();
    // None of these four calls may take the pet out of the hand.
    brain.poke();
    brain.sleep(2);
    brain.leap(0, 50);
    brain.sleepThroughPause();
    EXPECT_EQ(brain.activity(), PetActivity::held);
    // The height is held at 0 or above, so carrying to -4 leaves the pet on the floor.
    brain.carry(700, -4);
    EXPECT_EQ(brain.x(), 700);
    EXPECT_EQ(brain.height(), 0);
    brain.update(0.2, wide, 0);
    brain.update(0.2, { 0, 10 }, 0);
    EXPECT_EQ(brain.x(), 700) << "a held pet is not kept in range";
    EXPECT_DOUBLE_EQ(brain.animationTime(), 0.4);
    brain.drop(200, 30);
    EXPECT_EQ(brain.activity(), PetActivity::falling);
    // Only a held pet can be dropped or carried. It is falling by now, so both calls leave x at
    // 200.
    brain.drop(0, 0);
    brain.carry(0, 0);
    EXPECT_EQ(brain.x(), 200);

    PetBrain walker(100, quiet(), 2);
    walker.walk(400);
    walker.update(0.25, wide, 0);
    EXPECT_TRUE(walker.isFacingRight());
    walker.sleep(-3);
    EXPECT_EQ(walker.activity(), PetActivity::sleeping);
    walker.update(0.01, wide, 0);
    EXPECT_EQ(walker.activity(), PetActivity::idle) << "a negative nap counts as none";
    // One step of 0.25 s at the curious speed of 28 covers 7, and the nap stops the walk there.
    EXPECT_EQ(walker.x(), 107);

    // NaN is neither below nor above zero even with its sign set, so it may not turn the pet left
    // as -5 does.
    walker.launchSideways(100, -NAN);
    EXPECT_TRUE(walker.isFacingRight());
    walker.launchSideways(100, -5);
    EXPECT_FALSE(walker.isFacingRight());
}

TEST(PetBrain, PausesSettlesAndPlacesAboveTheFloor)
{
    // A pause keeps a nap that is running.
    PetBrain brain(300, quiet(), 6);
    brain.sleep(4);
    // The 4 s nap must survive the call: the person is present in the next update, so a lost nap
    // would wake the pet at once.
    brain.sleepThroughPause();
    brain.update(0.25, wide, 0);
    EXPECT_EQ(brain.activity(), PetActivity::sleeping);

    // A jumping pet sleeps through a pause on the floor.
    brain.place(300, 0);
    brain.poke();
    brain.update(0.05, wide, 0);
    ASSERT_GT(brain.height(), 0);
    brain.sleepThroughPause();
    EXPECT_EQ(brain.activity(), PetActivity::sleeping);
    EXPECT_EQ(brain.height(), 0);
    brain.update(0.25, wide, 0);
    EXPECT_EQ(brain.activity(), PetActivity::idle) << "no nap was left to keep it asleep";

    // A settle of no length decides at the next frame.
    brain.settle(-2);
    EXPECT_EQ(brain.activity(), PetActivity::loafing);
    brain.update(0.001, wide, 0);
    EXPECT_EQ(brain.animationTime(), 0);

    // Placed above the floor it stays idle until the next frame starts its fall.
    brain.place(500, 60);
    EXPECT_EQ(brain.activity(), PetActivity::idle);
    EXPECT_EQ(brain.height(), 60);
    // A single step from rest falls 0.5 * 1400 * 0.1 * 0.1 = 7, from 60 to 53. The fall starts in
    // this same update, not in the one after.
    brain.update(0.1, wide, 0);
    EXPECT_EQ(brain.activity(), PetActivity::falling);
    EXPECT_NEAR(brain.height(), 60 - (0.5 * 1400 * 0.01), 1e-9);
    while (brain.activity() == PetActivity::falling)
        brain.update(0.01, wide, 0);
    EXPECT_EQ(brain.activity(), PetActivity::idle);
    EXPECT_EQ(brain.height(), 0);
    EXPECT_EQ(brain.x(), 500);
}

TEST(PetBrain, LeapLandsOnItsTarget)
{
    struct Case {
        double apex;
        double flight;
    };
    // The flight time is twice the launch speed over gravity, with launch speed sqrt(2 * gravity *
    // apex). An apex of 2 is raised to the least one, 6, giving about 129.6 and 0.185 s; an apex
    // of 80 gives about 473 and 0.676 s.
    for (Case c : { Case { 2, 2 * std::sqrt(2 * 1400 * 6.0) / 1400 }, Case { 80, 2 * std::sqrt(2 * 1400 * 80.0) / 1400 } }) {
        SCOPED_TRACE(c.apex);
        PetBrain brain(100, quiet(), 4);
        brain.leap(160, c.apex);
        EXPECT_TRUE(brain.isFacingRight());
        double t = 0;
        double top = 0;
        // The limit of 5 s ends the loop if the pet never lands; the checks below then fail
        // instead of the test hanging.
        while (brain.activity() == PetActivity::jumping && t < 5) {
            brain.update(1.0 / 1200, wide, 0);
            t += 1.0 / 1200;
            top = std::max(top, brain.height());
        }
        EXPECT_NEAR(t, c.flight, 0.002);
        EXPECT_NEAR(top, std::max(c.apex, 6.0), 0.05);
        // The shorter leap covers 60 in about 0.185 s, or roughly 0.27 in each step of 1/1200 s,
        // which is why 0.5 is enough.
        EXPECT_NEAR(brain.x(), 160, 0.5) << "lands within the last step";
        EXPECT_EQ(brain.height(), 0);
    }
    EXPECT_NEAR(2 * std::sqrt(2 * 1400 * 6.0) / 1400, 0.185, 0.001);
}

namespace {

// Long random sequences of frames and operations, the same for every brain given the same seed.
void drive(PetBrain& brain, std::uint64_t script, int steps)
{
    // Separate from the brain's own generator, so what the brain draws cannot shift the script.
    SeededRandom calls(script);
    for (int i = 0; i < steps; ++i) {
        double const pick = calls.unit();
        // Drawn in every step, used or not, and in a statement of its own, because C++ does not
        // fix the order in which call arguments are evaluated. The interval reaches 100 beyond the
        // range on both sides.
        double const a = calls.doubleIn(-100, 1100);
        // The limits are cumulative: a pick of 0.005 misses the poke and leaps, so leaps come in
        // about 0.2 percent of the steps. Above 0.017 no operation is made.
        if (pick < 0.004)
            brain.poke();
        else if (pick < 0.006)
            brain.leap(a, calls.doubleIn(0, 60));
        else if (pick < 0.008)
            brain.pickUp();
        else if (pick < 0.012)
            brain.drop(a, calls.doubleIn(-10, 80));
        else if (pick < 0.013)
            brain.sleep(calls.doubleIn(-1, 20));
        else if (pick < 0.015)
            brain.walk(a);
        else if (pick < 0.016)
            brain.settle(calls.doubleIn(-1, 10));
        else if (pick < 0.017)
            brain.place(a, calls.doubleIn(0, 30));
        double const idle = calls.unit() < 0.002 ? 500 : 0;
        // The step length runs past both ends of what update accepts, below 0 and above 0.25, and
        // 500 s away is longer than the wait for sleep in every preset.
        brain.update(calls.doubleIn(-0.01, 0.3), { 0, 1000 }, idle);
    }
}

}

TEST(PetBrain, SameSeedSameCallsSamePet)
{
    for (auto energy : platform::allCases<PetEnergy>()) {
        SCOPED_TRACE(platform::rawValue(energy));
        PetBrain a(500, PetBehavior::preset(energy), 0xC0FFEE);
        // Copies the generator's state along with the rest, so both brains continue with the same
        // draws.
        PetBrain b = a;
        // Differs in its seed alone and gets the same script, so any difference at the end comes
        // from the brain's own draws.
        PetBrain other(500, PetBehavior::preset(energy), 0xC0FFEF);
        drive(a, 17, 20000);
        drive(b, 17, 20000);
        drive(other, 17, 20000);
        EXPECT_EQ(a, b);
        EXPECT_NE(a, other);
    }
}

TEST(PetBrain, PinnedSequenceOfOneSeed)
{
    // Left alone at 10 frames a second; any reordered, missing or extra draw
    // changes where and when the pet goes.
    PetBrain brain(500, PetBehavior::preset(PetEnergy::playful), 2024);
    std::vector<std::string> trace;
    for (int frame = 0; frame < 3000 && trace.size() < 16; ++frame) {
        auto const before = brain.activity();
        brain.update(0.1, { 0, 1000 }, 0);
        // Two idle spells in a row keep the activity, as at frames 520 and 581 of the trace, so a
        // restarted animation time counts as a change too.
        if (brain.animationTime() == 0 || brain.activity() != before) {
            char line[64];
            std::snprintf(line, sizeof line, "%d %s %.3f %d", frame, std::string(platform::rawValue(brain.activity())).c_str(), brain.x(), brain.isFacingRight() ? 1 : 0);
            trace.push_back(line);
        }
    }
    // Each entry is frame, activity, x and facing, with 1 for right. Frames count from 0, so 19 is
    // the twentieth step, at 2 s. The first walk covers 112.532 at 4.5 a frame, which takes 26
    // frames, from 88 to 114.
    std::vector<std::string> const pinned = {
        "19 loafing 500.000 1", "88 walking 500.000 0", "114 idle 387.468 0", "188 walking 387.468 1",
        "243 idle 634.444 1", "309 walking 634.444 0", "379 idle 320.088 0", "459 walking 320.088 0",
        "520 idle 47.231 0", "581 idle 47.231 0", "648 walking 47.231 1", "707 idle 312.689 1",
        "774 loafing 312.689 1", "917 walking 312.689 1", "993 idle 652.693 1", "1045 walking 652.693 1",
    };
    EXPECT_EQ(trace, pinned);
}

TEST(PetBrain, UpdateAllocatesNothing)
{
    PetBrain brain(500, PetBehavior::preset(PetEnergy::playful), 8);
    // Read after the brain is built, so its construction is not counted.
    auto const before = counting::allocationsOnThisThread();
    drive(brain, 9, 100000);
    EXPECT_EQ(counting::allocationsOnThisThread(), before);
    // A control: without one known allocation, a counter that never moves would pass the check
    // above.
    auto const held = std::make_unique<PetBrain>(brain);
    EXPECT_EQ(counting::allocationsOnThisThread(), before + 1) << "the count sees allocations";
}
