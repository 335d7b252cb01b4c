#pragma once

#include "TavraKit/FocusTimer.hpp"

namespace tavras::FocusDimRule {

// Only during running focus work, switched on and not suspended.
bool dims(bool enabled, FocusTimer::Phase phase, bool isPaused, bool suspended);

}
