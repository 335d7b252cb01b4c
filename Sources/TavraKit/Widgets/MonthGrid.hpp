#pragma once

#include "Platform/Calendar.hpp"
#include "Platform/Locale.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tavras {

// A calendar widget's month sheet.
struct MonthGrid {
    std::string title;
    // Seven very short names from the calendar's first weekday on.
    std::vector<std::string> weekdays;
    // Full rows of seven; an absent cell is a blank before the 1st or after the last day.
    std::vector<std::vector<std::optional<int>>> weeks;
    // The day to mark, 0 for none.
    int today = 0;

    static MonthGrid make(platform::Date date, platform::Calendar const& calendar, platform::Locale const& locale, bool marksToday);

    bool operator==(MonthGrid const&) const = default;
};

}
