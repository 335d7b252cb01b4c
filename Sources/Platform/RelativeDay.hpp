#pragma once

#include "Platform/Locale.hpp"

#include <string>

namespace tavras::platform {

// A day offset in the locale's own words at the start of a sentence:
// "Yesterday", "Today", "Tomorrow", "In 5 days" (long style).
std::string relativeDayText(int days, Locale const& locale);

}
