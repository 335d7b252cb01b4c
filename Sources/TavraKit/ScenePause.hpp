#pragma once

#include "TavraKit/LoadStepBack.hpp"
#include "TavraKit/MotionHold.hpp"

namespace tavras {

// The facts by which moving art stops: nobody uses this screen, or the
// person asked to save energy, or the Mac is under heavy load.
struct ScenePause {
    bool screensAsleep = false;
    bool screenLocked = false;
    bool sessionInactive = false;
    bool onBattery = false;
    bool lowPowerMode = false;
    bool pauseOnBattery = false;
    bool pauseInLowPowerMode = true;
    LoadStepBack::Level loadStepBack = LoadStepBack::Level::none;

    // A low-power pause saves energy but does not suspend; a battery pause
    // suspends but does not count as saving energy.
    bool isSuspended() const { return away() || batteryPause(); }
    bool savesEnergy() const { return lowPowerPause() || loadStepBack == LoadStepBack::Level::resting; }
    bool holdsMovingArt() const { return isSuspended() || savesEnergy(); }
    // `covered`: the companion cannot be seen where it stands.
    bool holdsCompanion(bool covered) const { return holdsMovingArt() || covered; }
    // A power or load hold wins over a freeze; `reduced` load only slows.
    MotionHold motionHold() const;

    bool operator==(ScenePause const&) const = default;

private:
    bool away() const { return screensAsleep || screenLocked || sessionInactive; }
    bool batteryPause() const { return onBattery && pauseOnBattery; }
    bool lowPowerPause() const { return lowPowerMode && pauseInLowPowerMode; }
};

}
