/*
 * Measures the share of a day, month or year that has passed, using the calendar's own interval; a
 * missing or empty interval gives 0.
 */
#include "TavraKit/Widgets/TimeProgress.hpp"

#include <algorithm>

namespace tavras::TimeProgress {

double fraction(Span span, platform::Date date, platform::Calendar const& calendar)
{
    auto const unit = span == Span::day ? platform::CalendarUnit::day : span == Span::month ? platform::CalendarUnit::month : platform::CalendarUnit::year;
    auto const interval = calendar.interval(unit, date);
    if (!interval || !(interval->duration > 0))
        return 0;
    return std::clamp(date.secondsSince(interval->start) / interval->duration, 0.0, 1.0);
}

}
