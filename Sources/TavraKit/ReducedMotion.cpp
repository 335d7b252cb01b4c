/*
 * Scales each layer's intensity by one shared factor; 0.5 becomes 0.2.
 */
#include "TavraKit/ReducedMotion.hpp"

namespace tavras {

std::vector<EffectLayer> ReducedMotion::calmed(std::vector<EffectLayer> effects)
{
    for (auto& effect : effects)
        effect.intensity *= effectShare;
    return effects;
}

}
