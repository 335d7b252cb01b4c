/*
 * Converts the system clock to a Date through fractional seconds, keeping the sub-second part.
 */
#include "TavraKit/SceneClock.hpp"

#include <chrono>

namespace tavras::SceneClock {

platform::Date now(platform::Calendar const&)
{
    auto const since = std::chrono::system_clock::now().time_since_epoch();
    return platform::Date::fromUnixTime(std::chrono::duration<double>(since).count());
}

}
