#pragma once

#include <optional>

namespace tavras::ObserverHookRetry {

inline constexpr int tries = 8;

// Seconds to wait after `afterTries` failed tries, doubling from one second
// up to eight; none once every try is spent.
std::optional<double> wait(int afterTries);

}
