/*
 * Checks how raw lid angles become a state of moving or still, together with a learned reference
 * angle. `start` or a first `observe` sets the state, later `observe` calls filter jitter and
 * report whether the sample counted, and `settle` ends the movement. The reference is learned only
 * while the lid is still and open, because the working angle and the fold are derived from it.
 */
#include "TavraKit/LidMotion.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(LidMotion, FirstAngleDecidesWhetherTheLidMoves)
{
    struct Case {
        char const* name;
        double angle;
        bool moving;
        double reference;
    };
    // An unused motion has the reference 110. An angle of 69 or more is learned, capped at 140; 68
    // leaves 110 in place, so a lid left half shut does not become the new normal.
    for (auto const& c : std::vector<Case> {
             { "nearly shut", 30, true, 110 },
             { "open wide learns the reference", 120, false, 120 },
             { "beyond the largest reference", 170, false, 140 },
             { "on the hold line keeps the reference", 68, false, 110 },
             { "above the hold line", 69, false, 69 },
         }) {
        SCOPED_TRACE(c.name);
        LidMotion started;
        started.start(c.angle);
        EXPECT_EQ(started.isMoving(), c.moving);
        EXPECT_EQ(started.reference(), c.reference);
        EXPECT_EQ(started.angle(), c.angle);

        // The first observed sample without a known angle decides the same way.
        LidMotion observed;
        EXPECT_EQ(observed.observe(c.angle), c.moving);
        EXPECT_EQ(observed.isMoving(), c.moving);
        EXPECT_EQ(observed.reference(), c.reference);
    }
}

TEST(LidMotion, RestartingWithAKnownAngleMeasuresFromTheReference)
{
    LidMotion closer;
    closer.start(110);
    // 107.9 is 2.1 below the reference, more than the tolerance of 2, so the lid counts as moving
    // and 110 is kept. The 109 below is within the tolerance, so the lid is still and 109 is
    // learned.
    closer.start(107.9);
    EXPECT_TRUE(closer.isMoving());
    EXPECT_EQ(closer.reference(), 110);

    LidMotion still;
    still.start(110);
    still.start(109);
    EXPECT_FALSE(still.isMoving());
    EXPECT_EQ(still.reference(), 109);
}

TEST(LidMotion, ObserveIgnoresJitterAndSmallStepsAgainstTheDirection)
{
    LidMotion motion;
    motion.start(110);
    // An ignored sample leaves the stored angle at 110, so slow drift adds up until it passes 2
    // degrees. Once the lid moves, a step on in its direction counts however small, here 0.4,
    // while a step back must again be larger than 2.
    EXPECT_FALSE(motion.observe(108)) << "a step of exactly 2 while still";
    EXPECT_EQ(motion.angle(), 110);
    EXPECT_TRUE(motion.observe(107.9));
    EXPECT_TRUE(motion.isMoving());
    EXPECT_TRUE(motion.observe(107.5)) << "a small step on in the same direction";
    EXPECT_FALSE(motion.observe(107.5));
    EXPECT_FALSE(motion.observe(108)) << "a small step back";
    EXPECT_EQ(motion.angle(), 107.5);
    EXPECT_TRUE(motion.observe(110)) << "a large step back turns the direction";
    EXPECT_TRUE(motion.observe(110.5));
    EXPECT_FALSE(motion.observe(110.2));
    EXPECT_EQ(motion.reference(), 110) << "observing never moves the reference";
}

TEST(LidMotion, SettleLearnsOnlyAnOpenLidAboveTheHoldLine)
{
    struct Case {
        double angle;
        double reference;
        bool held;
    };
    // Settling at 68 or below keeps the reference of 110 and marks the lid as held. 150 is learned
    // as 140, the cap.
    for (auto const& c : std::vector<Case> { { 100, 100, false }, { 68, 110, true }, { 40, 110, true }, { 150, 140, false } }) {
        SCOPED_TRACE(c.angle);
        LidMotion motion;
        motion.start(110);
        motion.observe(c.angle);
        motion.settle();
        EXPECT_FALSE(motion.isMoving());
        EXPECT_EQ(motion.reference(), c.reference);
        EXPECT_EQ(motion.isHeld(), c.held);
        EXPECT_EQ(motion.mayBeOpening(), c.held);
    }
}

TEST(LidMotion, FoldAndFollowing)
{
    LidMotion motion;
    EXPECT_EQ(motion.fold(), LidFold::clear);
    EXPECT_FALSE(motion.follows());
    EXPECT_FALSE(motion.isHeld());

    motion.start(110);
    motion.observe(95);
    EXPECT_TRUE(motion.isMoving());
    EXPECT_FALSE(motion.follows()) << "95 is not below the working angle 80 + 8";
    EXPECT_EQ(motion.fold(), LidFold::clear);
    // Following needs an angle below 88, which is 8 above the working angle, so it begins shortly
    // before the fold itself stops being clear at 80.
    motion.observe(87);
    EXPECT_TRUE(motion.follows());
    motion.observe(50);
    EXPECT_EQ(motion.fold(), LidFold::at(50, 110));
    EXPECT_TRUE(motion.mayBeOpening());

    // Without this the motion would still be closing from 50, and the 29 below would count as a
    // step on.
    motion.forget();
    EXPECT_FALSE(motion.angle().has_value());
    EXPECT_FALSE(motion.isMoving());
    EXPECT_EQ(motion.fold(), LidFold::clear);
    EXPECT_FALSE(motion.mayBeOpening());
    // A first sample after forgetting counts as opening: a small closing step is ignored.
    EXPECT_TRUE(motion.observe(30));
    EXPECT_FALSE(motion.observe(29));
    EXPECT_TRUE(motion.observe(31));
}
