/*
 * Gives each energy its row of numbers, in the field order of `PetBehavior`; livelier pets walk
 * faster, farther and more often.
 */
#include "TavraKit/PetBehavior.hpp"

namespace tavras {

PetBehavior PetBehavior::preset(PetEnergy energy)
{
    switch (energy) {
    case PetEnergy::calm:
        return { 20, { 12, 30 }, 0.25, { 40, 140 }, 45, 330, 1400, 0 };
    case PetEnergy::curious:
        return { 28, { 8, 20 }, 0.4, { 60, 220 }, 90, 330, 1400, 0 };
    case PetEnergy::playful:
        break;
    }
    return { 45, { 4, 10 }, 0.6, { 80, 360 }, 180, 330, 1400, 0 };
}

}
