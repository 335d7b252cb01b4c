/*
 * Checks, row by row, how two refinement functions change a hold when their flag is set. Only
 * moving is ever altered; freeze and rest come back unchanged from both.
 */
#include "TavraKit/MotionHold.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(MotionHold, RefinementsNeverLoosenAHold)
{
    struct Case {
        MotionHold hold;
        bool argument;
        MotionHold unseen;
        MotionHold calmed;
    };
    Case const cases[] = {
        { MotionHold::moving, false, MotionHold::moving, MotionHold::moving },
        { MotionHold::moving, true, MotionHold::freeze, MotionHold::rest },
        { MotionHold::freeze, true, MotionHold::freeze, MotionHold::freeze },
        { MotionHold::freeze, false, MotionHold::freeze, MotionHold::freeze },
        { MotionHold::rest, true, MotionHold::rest, MotionHold::rest },
        { MotionHold::rest, false, MotionHold::rest, MotionHold::rest },
    };
    for (auto const& c : cases) {
        // Doubling the hold and adding the flag gives each row its own number in a failure
        // message.
        SCOPED_TRACE(static_cast<int>(c.hold) * 2 + c.argument);
        EXPECT_EQ(unseen(c.hold, c.argument), c.unseen);
        EXPECT_EQ(calmed(c.hold, c.argument), c.calmed);
    }
}

TEST(MotionHold, TheFirstRefinementToChangeMovingWins)
{
    // Order matters: unseen turns moving into freeze, which calmed then leaves alone; swapped,
    // rest is reached first and stays.
    EXPECT_EQ(calmed(unseen(MotionHold::moving, true), true), MotionHold::freeze);
    EXPECT_EQ(unseen(calmed(MotionHold::moving, true), true), MotionHold::rest);
}
