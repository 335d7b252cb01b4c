/*
 * Checks, reads and writes a countdown. Both decode() forms end in noon(), but neither calls
 * isValid(), so that is left to the caller. encode() writes the date as it stands.
 */
#include "TavraKit/Countdown.hpp"

#include "Platform/Calendar.hpp"
#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <cmath>

namespace tavras {

bool Countdown::isValid() const
{
    auto const titleLength = platform::characterCount(title);
    return !id.empty() && platform::characterCount(id) <= 64 && titleLength >= 1 && titleLength <= maxTitleLength;
}

platform::Date Countdown::noon(platform::Date date, platform::Calendar const& calendar)
{
    // An infinite or NaN time belongs to no day, so it is returned before the calendar is asked.
    if (!std::isfinite(date.secondsSinceReferenceDate))
        return date;
    auto const result = calendar.settingTime(12, 0, 0, calendar.startOfDay(date));
    // Beyond the calendar's range the time is pinned to its end, far from the day asked for.
    if (std::fabs(result.secondsSince(date)) > 2 * 86'400.0)
        return date;
    // Noon is about half a day at most from a time on the same day, so an ordinary result stays
    // well within the two-day limit.
    return result;
}

Countdown Countdown::decode(platform::Decoder const& d)
{
    return decode(d, platform::Calendar::current());
}

Countdown Countdown::decode(platform::Decoder const& d, platform::Calendar const& calendar)
{
    Countdown countdown {
        d.required<std::string>("id"),
        d.required<std::string>("title"),
        d.required<platform::Date>("date"),
    };
    countdown.date = noon(countdown.date, calendar);
    return countdown;
}

void Countdown::encode(platform::Encoder& e) const
{
    e.set("id", id);
    e.set("title", title);
    e.set("date", date);
}

}
