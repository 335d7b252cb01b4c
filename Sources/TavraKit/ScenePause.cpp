/*
 * Ranks the pause facts into one motion hold; the first match decides.
 */
#include "TavraKit/ScenePause.hpp"

namespace tavras {

MotionHold ScenePause::motionHold() const
{
    // Tested before away(), so a battery pause on a locked screen gives rest.
    if (batteryPause() || lowPowerPause() || loadStepBack == LoadStepBack::Level::resting)
        return MotionHold::rest;
    if (away())
        return MotionHold::freeze;
    return MotionHold::moving;
}

}
