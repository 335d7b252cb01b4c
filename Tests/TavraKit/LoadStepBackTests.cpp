/*
 * Checks how load and heat samples lower the work level and how it recovers. Samples carry their
 * own time, so thirty-second waits are played without delay. A step back for heat or high load
 * happens at the first sample, whereas recovery, and resting because of load alone, need an
 * unbroken spell. The tests feed sequences through `play`, which compares the level after each
 * sample.
 */
#include "TavraKit/LoadStepBack.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Level = LoadStepBack::Level;
using Thermal = LoadStepBack::Thermal;

namespace {

// `thermal` comes last with a default, so rows about load alone can leave it out.
struct Sample {
    double at;
    std::optional<double> load;
    Level expected;
    Thermal thermal = Thermal::nominal;
};

// `step` is taken by value, so each call starts with fresh spells and level. Samples must be
// listed in time order.
void play(std::vector<Sample> const& samples, LoadStepBack step = {})
{
    for (auto const& s : samples) {
        SCOPED_TRACE(s.at);
        EXPECT_EQ(step.update(s.thermal, s.load, s.at), s.expected);
        EXPECT_EQ(step.level(), s.expected);
    }
}

}

TEST(LoadStepBack, StepsBackAtOnceAndForwardAfterThirtyCalmSeconds)
{
    // The wait starts at the first sample below 0.7, at 30, not at the 0.8 before it. At 59 it has
    // lasted 29 s, at 60 the full 30.
    play({
        { 0, 0.5, Level::none },
        { 10, 1.2, Level::reduced },
        // Once back, the scene stays back until the load falls below 0.7.
        { 20, 0.8, Level::reduced },
        { 30, 0.5, Level::reduced },
        { 59, 0.5, Level::reduced },
        { 60, 0.5, Level::none },
        // Below the busy mark a scene that was not stepped back stays.
        { 70, 0.8, Level::none },
    });
}

TEST(LoadStepBack, ASampleThatWantsTheCurrentLevelRestartsTheCalmWait)
{
    // Calm begins at 10, but 1.1 at 20 ends it, so the wait counts from 30 and 40 does not
    // suffice.
    play({
        { 0, 1.5, Level::reduced },
        { 10, 0.2, Level::reduced },
        { 20, 1.1, Level::reduced },
        { 30, 0.2, Level::reduced },
        { 50, 0.2, Level::reduced },
        { 60, 0.2, Level::none },
    });
}

TEST(LoadStepBack, AVeryHighLoadRestsAfterThirtySecondsWithoutABreak)
{
    // The 1.9 at 20 breaks the very-high spell, so it counts from 30 and reaches 30 s at 60.
    play({
        { 0, 2.5, Level::reduced },
        { 10, 2.0, Level::reduced },
        { 20, 1.9, Level::reduced },
        { 30, 2.5, Level::reduced },
        { 50, 2.5, Level::reduced },
        { 60, 2.1, Level::resting },
    });
    // A missing sample breaks the very-high spell too.
    play({
        { 0, 2.5, Level::reduced },
        { 10, std::nullopt, Level::reduced },
        { 30, 2.5, Level::reduced },
        { 60, 2.5, Level::resting },
    });
}

TEST(LoadStepBack, HeatStepsBackWhateverTheLoad)
{
    play({ { 0, 0.1, Level::resting, Thermal::critical } });
    play({ { 0, std::nullopt, Level::reduced, Thermal::serious } });
    play({ { 0, 0.9, Level::none, Thermal::fair } });
}

TEST(LoadStepBack, FromRestingTheCalmWaitCanStepTwiceAtOnceOrBeCleared)
{
    // The critical sample at 20 clears the wait begun at 10. The new one ends at 60 and goes
    // straight to none, without stopping at reduced.
    play({
        { 0, 0.0, Level::resting, Thermal::critical },
        { 10, 0.0, Level::resting },
        { 20, 0.0, Level::resting, Thermal::critical },
        { 30, 0.0, Level::resting },
        { 59, 0.0, Level::resting },
        { 60, 0.0, Level::none },
    });
    // Calmer than resting but still busy: one step down.
    play({
        { 0, 0.0, Level::resting, Thermal::critical },
        { 10, 1.2, Level::resting },
        { 40, 1.2, Level::reduced },
    });
}

TEST(LoadStepBack, OnlyReducedSlowsTheRate)
{
    EXPECT_EQ(rateScale(Level::none), 1.0);
    EXPECT_EQ(rateScale(Level::reduced), 0.5);
    // Resting has the same scale as none, so the rate alone cannot tell the two apart.
    EXPECT_EQ(rateScale(Level::resting), 1.0);
    EXPECT_LT(Level::none, Level::reduced);
    EXPECT_EQ(LoadStepBack(), LoadStepBack());
}
