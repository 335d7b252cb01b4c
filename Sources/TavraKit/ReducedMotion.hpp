#pragma once

#include "TavraKit/EffectLayer.hpp"
#include "TavraKit/PetEnergy.hpp"

#include <vector>

namespace tavras {

// The one set of factors by which every moving part of a look is calmed when
// the person asks for less motion, so the saver, the desktop and the
// companion calm down alike. Whether motion is reduced is the caller's call.
namespace ReducedMotion {

    inline constexpr double effectShare = 0.4;
    inline constexpr double effectPace = 0.5;
    inline constexpr double scenePace = 0.25;
    inline constexpr double companionSpeed = 0.8;
    inline constexpr double trailShare = 0.4;
    inline constexpr double effectSize = 0.8;
    inline constexpr PetEnergy companionEnergy = PetEnergy::calm;

    std::vector<EffectLayer> calmed(std::vector<EffectLayer> effects);

}

}
