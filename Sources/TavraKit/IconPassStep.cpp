/*
 * Picks the next step by comparing the wanted, requested and committed passes.
 */
#include "TavraKit/IconPassStep.hpp"

namespace tavras::IconPassSteps {

IconPassStep next(std::optional<AppIconPass> const& wanted, std::optional<AppIconPass> const& requested,
    std::optional<AppIconPass> const& committed, bool isWaiting)
{
    if (requested == wanted)
        return !committed && !isWaiting ? IconPassStep::schedule : IconPassStep::nothing;
    // The apps already carry the wanted result, so dropping the waiting pass is enough.
    if (committed == wanted && isWaiting)
        return IconPassStep::cancelWaiting;
    return IconPassStep::schedule;
}

}
