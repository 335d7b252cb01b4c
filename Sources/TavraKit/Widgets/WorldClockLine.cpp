/*
 * Builds the texts of one world clock. The make function settles which zone's time to show,
 * formats that time, and asks offsetText how far the shown zone is from the local one. Both work
 * from the same instant, so time and offset agree.
 */
#include "TavraKit/Widgets/WorldClockLine.hpp"

#include "Platform/Calendar.hpp"
#include "Platform/Text.hpp"
#include "TavraKit/PersonLocale.hpp"
#include "TavraKit/Widgets/WorldCities.hpp"

#include <cstdlib>

namespace tavras {

WorldClockLine WorldClockLine::make(std::string_view zone, platform::Date now, std::string_view localZone, platform::Locale const& locale,
    std::optional<bool> uses24Hour)
{
    std::string const shown(platform::Calendar::knowsTimeZone(zone) ? zone : localZone);
    auto const calendar = platform::Calendar::gregorian(shown, locale.identifier);
    WorldClockLine line;
    // The name follows the requested zone even when the local zone supplies the time; the offset
    // is then empty, as both sides are the same zone.
    line.city = WorldCities::name(zone);
    if (uses24Hour)
        line.time = calendar.formatted(now, *uses24Hour ? "HH:mm" : "h:mm a");
    else
        line.time = calendar.localizedText(now, "jmm");
    line.offset = offsetText(shown, localZone, now, locale);
    return line;
}

std::string WorldClockLine::offsetText(std::string_view of, std::string_view from, platform::Date at, platform::Locale const& locale)
{
    auto const there = platform::Calendar::gregorian(of);
    auto const here = platform::Calendar::gregorian(from);
    // Both offsets are taken at the given instant, so daylight saving in force then counts.
    int const d = there.secondsFromGMT(at) - here.secondsFromGMT(at);
    std::string result;
    if (d != 0) {
        int const s = std::abs(d);
        int const hours = s / 3600;
        // 19800 s gives 5 hours and 330 - 300 = 30 minutes, shown as "+5:30".
        int const minutes = s / 60 - hours * 60;
        std::string const sign = d > 0 ? "+" : "\u2212";
        result = minutes == 0 ? sign + std::to_string(hours) + " h" : platform::format("%s%d:%02d", sign.c_str(), hours, minutes);
    }
    auto const a = there.components(at);
    auto const b = here.components(at);
    // The calendar dates can differ even for a small offset, and the sign of d tells which way.
    if (a.year != b.year || a.month != b.month || a.day != b.day) {
        if (!result.empty())
            result += ", ";
        result += PersonLocale::relativeDay(d > 0 ? 1 : -1, locale);
    }
    return result;
}

}
