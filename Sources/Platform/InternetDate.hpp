#pragma once

// The ISO 8601 internet date-time form in UTC with whole seconds
// ("2025-03-04T05:06:07Z"), as reports and their history write dates.

#include "Platform/Date.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tavras::platform {

// The fraction of a second is dropped.
std::string internetDateText(Date date);
// Only the exact form above; nothing for anything else.
std::optional<Date> internetDate(std::string_view text);

// The system clock's present moment.
Date currentDate();

}
