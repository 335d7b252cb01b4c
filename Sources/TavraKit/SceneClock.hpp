#pragma once

#include "Platform/Calendar.hpp"

namespace tavras::SceneClock {

// The moment the scene runs on: the system clock. The calendar is taken for
// callers that pass one everywhere and is not used.
platform::Date now(platform::Calendar const& calendar);

}
