#pragma once

#include "TavraKit/ClosedRange.hpp"
#include "TavraKit/PetEnergy.hpp"

namespace tavras {

// The numbers behind the companion's temperament.
struct PetBehavior {
    double walkSpeed;
    // A loafing spell lasts 1.5 times a draw from this.
    ClosedRange restDuration;
    double walkChance;
    ClosedRange tripLength;
    double sleepAfterIdle;
    double jumpVelocity;
    double gravity;
    // 0 or less makes no hop draw at all.
    double hopChance;

    static PetBehavior preset(PetEnergy energy);

    bool operator==(PetBehavior const&) const = default;
};

}
