/*
 * Dims only during a running work phase, when enabled and not suspended.
 */
#include "TavraKit/FocusDimRule.hpp"

namespace tavras::FocusDimRule {

bool dims(bool enabled, FocusTimer::Phase phase, bool isPaused, bool suspended)
{
    return enabled && !suspended && phase == FocusTimer::Phase::work && !isPaused;
}

}
