#include "TavraKit/ObserverHookRetry.hpp"

#include <algorithm>

namespace tavras::ObserverHookRetry {

std::optional<double> wait(int afterTries)
{
    if (afterTries < 1 || afterTries >= tries)
        return std::nullopt;
    // The guard keeps the shift within 0 to 6; tries 4 to 7 all wait eight seconds.
    return std::min(8.0, static_cast<double>(1 << (afterTries - 1)));
}

}
