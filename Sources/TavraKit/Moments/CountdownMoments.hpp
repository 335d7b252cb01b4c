#pragma once

#include "TavraKit/Countdown.hpp"

#include <optional>
#include <vector>

namespace tavras {

// Which countdowns came due since the last check, and when the next one will.
namespace CountdownMoments {

// Dated after `after` and no later than `upTo`, earliest first; equal dates keep their order.
std::vector<Countdown> due(std::vector<Countdown> const& countdowns, platform::Date after, platform::Date upTo);
std::optional<platform::Date> nextDate(std::vector<Countdown> const& countdowns, platform::Date after);

}

}
