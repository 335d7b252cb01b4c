/*
 * Works out which look an AutoSwitch asks for at a given moment, and when that answer next
 * changes. The mode picks the path: time of day goes through four parts sorted by start minute,
 * season through the Gregorian month. Both searches for the next change step through later moments
 * and repeat the lookup until the look ID differs. Nothing is kept between calls.
 */
#include "TavraKit/LookSchedule.hpp"

#include "TavraKit/HolidayCalendar.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tavras::LookSchedule {

namespace {

using platform::Calendar;
using platform::CalendarUnit;
using platform::Date;

struct Part {
    PartOfDay part = PartOfDay::morning;
    int start = 0;
    std::optional<std::string> lookID;
};

// Sorting, lookup and the search for changes all go through this clamp, so they agree on a start
// outside the day: -5 acts as 0.
int effectiveStart(int start)
{
    return std::clamp(start, 0, AutoSwitch::lastMinuteOfDay);
}

std::array<Part, 4> partsInDeclarationOrder(AutoSwitch const& setting)
{
    return { {
        { PartOfDay::morning, setting.morningStart, setting.morningLookID },
        { PartOfDay::day, setting.dayStart, setting.dayLookID },
        { PartOfDay::evening, setting.eveningStart, setting.eveningLookID },
        { PartOfDay::night, setting.nightStart, setting.nightLookID },
    } };
}

std::array<Part, 4> partsInDayOrder(AutoSwitch const& setting)
{
    auto parts = partsInDeclarationOrder(setting);
    // The sort is stable, so parts with equal starts stay in declaration order and clockIndex
    // settles on the later one.
    std::ranges::stable_sort(parts, {}, [](Part const& part) { return effectiveStart(part.start); });
    return parts;
}

int minuteOfDay(Date date, Calendar const& calendar)
{
    auto const c = calendar.components(date);
    return c.hour.value_or(0) * 60 + c.minute.value_or(0);
}

// Needs parts in day order, since the last start not after `minute` wins. Before the first start,
// the last part still runs from the day before: with starts 360, 720, 1080 and 1320, minute 300
// matches none and index 3 stays.
std::size_t clockIndex(std::array<Part, 4> const& parts, int minute)
{
    std::size_t index = parts.size() - 1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (effectiveStart(parts[i].start) <= minute)
            index = i;
    }
    return index;
}

std::optional<Part> timeOfDayPart(AutoSwitch const& setting, int minute)
{
    auto const parts = partsInDayOrder(setting);
    auto const clock = clockIndex(parts, minute);
    for (std::size_t step = 0; step < parts.size(); ++step) {
        // Walks back from the clock's part to the nearest one with a look, wrapping past midnight.
        // Adding the size first keeps the unsigned subtraction from going below zero: clock 0,
        // step 1 gives (0 + 4 - 1) % 4 = 3.
        auto const& part = parts[(clock + parts.size() - step) % parts.size()];
        if (part.lookID)
            return part;
    }
    return std::nullopt;
}

std::optional<std::string> timeOfDayLook(AutoSwitch const& setting, int minute)
{
    auto const part = timeOfDayPart(setting, minute);
    return part ? part->lookID : std::nullopt;
}

std::optional<Date> nextTimeOfDayChange(AutoSwitch const& setting, Date after, Calendar const& calendar)
{
    // Look IDs are compared rather than parts, so passing from one part to another with the same
    // look, or to one without a look, is no change.
    auto const current = timeOfDayLook(setting, minuteOfDay(after, calendar));
    auto const firstDay = calendar.startOfDay(after);
    std::vector<Date> candidates;
    // Today's starts may all have passed, so the following two days are searched as well.
    for (int offset = 0; offset < 3; ++offset) {
        auto const day = calendar.adding(CalendarUnit::day, offset, firstDay);
        for (auto const& part : partsInDeclarationOrder(setting)) {
            auto const start = effectiveStart(part.start);
            auto const moment = calendar.settingTime(start / 60, start % 60, 0, day);
            // Strictly later, so a call made exactly at a change finds the one after it instead of
            // returning the same moment again.
            if (std::isfinite(moment.secondsSinceReferenceDate) && moment > after)
                candidates.push_back(moment);
        }
    }
    std::ranges::sort(candidates);
    for (auto const candidate : candidates) {
        // Looks up the candidate's own clock reading, so the result matches what lookID gives at
        // that moment.
        if (timeOfDayLook(setting, minuteOfDay(candidate, calendar)) != current)
            return candidate;
    }
    return std::nullopt;
}

std::optional<Date> nextSeasonChange(AutoSwitch const& setting, Date after, Calendar const& calendar, AutoSwitch::Hemisphere hemisphere)
{
    auto const gregorian = HolidayCalendar::gregorianCalendar(calendar);
    auto const current = lookID(season(after, gregorian, hemisphere), setting);
    auto const c = gregorian.components(after);
    if (!c.year || !c.month)
        return std::nullopt;
    // Seasons change on the first of a month, so months are counted from there; that also avoids
    // adding months to a day such as the 31st.
    auto const monthStart = gregorian.date({ c.year, c.month, 1, 0, 0, 0, {} });
    // Twelve steps pass through each season. In the north, from mid-January, k = 1 is February,
    // still winter, and k = 2 is March, the first spring candidate. If all seasons share one look,
    // nothing is returned.
    for (int k = 1; k <= 12; ++k) {
        auto const candidate = gregorian.adding(CalendarUnit::month, k, monthStart);
        if (lookID(season(candidate, gregorian, hemisphere), setting) != current)
            return candidate;
    }
    return std::nullopt;
}

}

Season season(Date at, Calendar const& calendar, AutoSwitch::Hemisphere hemisphere)
{
    // Months are always read in the Gregorian calendar, whatever calendar is passed in. A missing
    // month becomes 0 and falls through to winter before the hemisphere is applied.
    auto const month = HolidayCalendar::gregorianCalendar(calendar).components(at).month.value_or(0);
    auto northern = Season::winter;
    if (month >= 3 && month <= 5)
        northern = Season::spring;
    else if (month >= 6 && month <= 8)
        northern = Season::summer;
    else if (month >= 9 && month <= 11)
        northern = Season::autumn;
    if (hemisphere == AutoSwitch::Hemisphere::north)
        return northern;
    // The south is half a year apart, so each season maps to its opposite.
    switch (northern) {
    case Season::spring:
        return Season::autumn;
    case Season::summer:
        return Season::winter;
    case Season::autumn:
        return Season::spring;
    case Season::winter:
        return Season::summer;
    }
    return northern;
}

std::optional<std::string> lookID(Season season, AutoSwitch const& setting)
{
    switch (season) {
    case Season::spring:
        return setting.springLookID;
    case Season::summer:
        return setting.summerLookID;
    case Season::autumn:
        return setting.autumnLookID;
    case Season::winter:
        return setting.winterLookID;
    }
    return std::nullopt;
}

std::optional<std::string> lookID(AutoSwitch const& setting, Date at, Calendar const& calendar, AutoSwitch::Hemisphere hemisphere)
{
    switch (setting.mode) {
    case AutoSwitch::Mode::off:
        return std::nullopt;
    case AutoSwitch::Mode::timeOfDay:
        return timeOfDayLook(setting, minuteOfDay(at, calendar));
    case AutoSwitch::Mode::season:
        return lookID(season(at, calendar, hemisphere), setting);
    }
    return std::nullopt;
}

std::optional<Date> nextChange(AutoSwitch const& setting, Date after, Calendar const& calendar, AutoSwitch::Hemisphere hemisphere)
{
    switch (setting.mode) {
    case AutoSwitch::Mode::off:
        return std::nullopt;
    case AutoSwitch::Mode::timeOfDay:
        return nextTimeOfDayChange(setting, after, calendar);
    case AutoSwitch::Mode::season:
        return nextSeasonChange(setting, after, calendar, hemisphere);
    }
    return std::nullopt;
}

std::optional<Date> timerFireDate(Date next, Date clock, Date real)
{
    // The clocks must agree to within a second and the change must still lie ahead in real time.
    // The added second puts the timer past the change, not on it: with real 40, clock 40.5 and
    // next 100, it fires at 101.
    if (std::fabs(clock.secondsSince(real)) < 1 && next > real)
        return next.adding(1);
    return std::nullopt;
}

std::optional<PartOfDay> partOfDay(AutoSwitch const& setting, Date at, Calendar const& calendar)
{
    // May name an earlier part than the clock's: if only the morning has a look, the answer is
    // morning all day.
    auto const part = timeOfDayPart(setting, minuteOfDay(at, calendar));
    return part ? std::optional(part->part) : std::nullopt;
}

PartOfDay clockPart(AutoSwitch const& setting, Date at, Calendar const& calendar)
{
    auto const parts = partsInDayOrder(setting);
    return parts[clockIndex(parts, minuteOfDay(at, calendar))].part;
}

}
