#pragma once

#include "Platform/Date.hpp"
#include "TavraKit/Countdown.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// The short lines of countdowns in the notch, the menu bar readout and the
// widgets: "Today: Trip", "Tomorrow: Trip", "12 days until Trip".
namespace CountdownText {

// Calendar days from the start of `now`'s day to the start of `until`'s day; 0 when they cannot be counted.
int daysLeft(platform::Date until, platform::Date now, platform::Calendar const& calendar);
// Nothing for a past day or a title of only white space.
std::optional<std::string> text(Countdown const& countdown, platform::Date now, platform::Calendar const& calendar);
// The lines of the countdowns 0 to `withinDays` days ahead, nearest first, then by title.
std::vector<std::string> texts(std::vector<Countdown> const& countdowns, platform::Date now, platform::Calendar const& calendar, int withinDays);

}

}
