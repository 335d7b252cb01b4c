/*
 * Checks how power, screen, session and load conditions combine into one decision about moving
 * art. isSuspended and savesEnergy answer for separate groups of conditions, and art is held when
 * either is true. motionHold then says whether held art goes to rest or freezes where it is.
 */
#include "TavraKit/ScenePause.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Level = LoadStepBack::Level;

TEST(ScenePause, WhatHoldsMovingArtAndHow)
{
    struct Case {
        char const* name;
        ScenePause pause;
        bool suspended;
        bool savesEnergy;
        bool holds;
        MotionHold hold;
    };
    // Lock, sleep and an inactive session freeze, while battery pause, low power and a resting
    // load lead to rest. Where both kinds apply, rest wins, as in "locked in low power". Low power
    // pauses unless switched off, but battery does so only when switched on.
    Case const cases[] = {
        { "defaults", {}, false, false, false, MotionHold::moving },
        { "low power pauses by default", { .lowPowerMode = true }, false, true, true, MotionHold::rest },
        { "low power without the setting", { .lowPowerMode = true, .pauseInLowPowerMode = false }, false, false, false, MotionHold::moving },
        { "battery does not pause by default", { .onBattery = true }, false, false, false, MotionHold::moving },
        { "battery pause", { .onBattery = true, .pauseOnBattery = true }, true, false, true, MotionHold::rest },
        { "locked", { .screenLocked = true }, true, false, true, MotionHold::freeze },
        { "asleep", { .screensAsleep = true }, true, false, true, MotionHold::freeze },
        { "other session", { .sessionInactive = true }, true, false, true, MotionHold::freeze },
        { "locked and resting", { .screenLocked = true, .loadStepBack = Level::resting }, true, true, true, MotionHold::rest },
        { "locked in low power", { .screenLocked = true, .lowPowerMode = true }, true, true, true, MotionHold::rest },
        { "reduced only slows", { .loadStepBack = Level::reduced }, false, false, false, MotionHold::moving },
        { "resting", { .loadStepBack = Level::resting }, false, true, true, MotionHold::rest },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pause.isSuspended(), c.suspended);
        EXPECT_EQ(c.pause.savesEnergy(), c.savesEnergy);
        EXPECT_EQ(c.pause.holdsMovingArt(), c.holds);
        EXPECT_EQ(c.pause.motionHold(), c.hold);
        // With true the companion is held under any of these conditions, even when nothing else
        // is. With false it follows the moving art.
        EXPECT_TRUE(c.pause.holdsCompanion(true));
        EXPECT_EQ(c.pause.holdsCompanion(false), c.holds);
    }
}
