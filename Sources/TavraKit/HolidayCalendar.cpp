/*
 * Maps moments to holidays through a Gregorian calendar that keeps the given time zone and locale.
 * holiday() picks the day, span() its full range and effects() its layers; note() joins the three
 * into a sentence, and nextCheck() says when to ask again. The dates stand in both holiday() and
 * span(), so a change to one needs the same change in the other.
 */
#include "TavraKit/HolidayCalendar.hpp"

#include "Platform/Text.hpp"

namespace tavras::HolidayCalendar {

namespace {

using platform::Calendar;
using platform::CalendarUnit;
using platform::Date;

// Two words give "embers and fog"; three would give "a, b and c".
std::string effectWords(std::vector<std::string> const& words)
{
    if (words.empty())
        return {};
    std::string result;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (i > 0)
            result += ", ";
        result += words[i];
    }
    if (words.size() > 1)
        result += " and ";
    return result + words.back();
}

}

Calendar gregorianCalendar(Calendar const& like)
{
    if (like.identifier() == Calendar::gregorianIdentifier)
        return like;
    return Calendar::gregorian(like.timeZoneID(), like.localeID());
}

std::optional<Holiday> holiday(Date on, Calendar const& calendar)
{
    auto const c = gregorianCalendar(calendar).components(on);
    if (!c.month || !c.day || !c.hour)
        return std::nullopt;
    auto const month = *c.month;
    auto const day = *c.day;
    // New Year is the one holiday that starts during a day: at 17:59 on 31 December there is none
    // yet, at 18:00 there is.
    if (month == 12 && day == 31 && *c.hour >= newYearsEveStartHour)
        return Holiday::newYear;
    if (month == 1 && day == 1)
        return Holiday::newYear;
    if (month == 2 && day == 14)
        return Holiday::valentines;
    if (month == 10 && day == 31)
        return Holiday::halloween;
    if (month == 12 && (day == 24 || day == 25))
        return Holiday::christmas;
    return std::nullopt;
}

std::vector<EffectLayer> effects(Holiday holiday)
{
    switch (holiday) {
    case Holiday::newYear:
        return { { EffectKind::fireworks, 0.7 } };
    case Holiday::valentines:
        return { { EffectKind::hearts, 0.55 } };
    case Holiday::halloween:
        return { { EffectKind::embers, 0.5 }, { EffectKind::fog, 0.6 } };
    case Holiday::christmas:
        return { { EffectKind::snow, 0.6 } };
    }
    return {};
}

// The moment only selects the year, so it need not lie within the holiday.
std::optional<Span> span(Holiday holiday, Date around, Calendar const& calendar)
{
    auto const gregorian = gregorianCalendar(calendar);
    auto const c = gregorian.components(around);
    if (!c.year || !c.month)
        return std::nullopt;
    auto const at = [&](int year, int month, int day, int hour) {
        return gregorian.date({ year, month, day, hour, {}, {}, {} });
    };
    auto const year = *c.year;
    switch (holiday) {
    case Holiday::valentines:
        return Span { at(year, 2, 14, 0), at(year, 2, 15, 0) };
    case Holiday::halloween:
        return Span { at(year, 10, 31, 0), at(year, 11, 1, 0) };
    case Holiday::christmas:
        return Span { at(year, 12, 24, 0), at(year, 12, 26, 0) };
    case Holiday::newYear: {
        // December looks ahead and other months look back, so both halves of the holiday give one
        // span: 31 December 2030 and 1 January 2031 both yield a turn of 2031.
        auto const turn = *c.month == 12 ? year + 1 : year;
        return Span { at(turn - 1, 12, 31, newYearsEveStartHour), at(turn, 1, 2, 0) };
    }
    }
    return std::nullopt;
}

std::optional<std::string> note(Date on, Calendar const& calendar, std::function<std::string(EffectKind)> const& effectName)
{
    auto const today = holiday(on, calendar);
    if (!today)
        return std::nullopt;
    auto const range = span(*today, on, calendar);
    if (!range)
        return std::nullopt;
    std::vector<std::string> words;
    for (auto const& effect : effects(*today))
        words.push_back(platform::lowercased(effectName(effect.kind)));

    // Without a locale the date text gets a fixed one, so its form does not depend on an empty
    // setting.
    auto const gregorian = calendar.localeID().empty() ? Calendar::gregorian(calendar.timeZoneID(), "en_US_POSIX") : gregorianCalendar(calendar);
    // The span's end is excluded, so stepping back from it names the last holiday day: Christmas
    // ends on the 25th, not the 26th.
    auto const last = range->end.adding(-1);
    auto const startHour = gregorian.components(range->start).hour.value_or(0);
    auto const sameDay = gregorian.startOfDay(range->start) == gregorian.startOfDay(last);
    std::string when;
    // Valentine's Day reads "all day on". Christmas covers two days and reads "from" without a
    // time, while New Year also states its starting hour.
    if (sameDay && startHour == 0)
        when = "all day on " + gregorian.localizedText(range->start, "dMMM");
    else
        when = "from " + gregorian.localizedText(range->start, startHour == 0 ? "dMMM" : "dMMMjm") + " until the end of " + gregorian.localizedText(last, "dMMM");
    return "It's " + std::string(name(*today)) + ": every scene gets " + effectWords(words) + " " + when + ", on top of the look's own effects.";
}

// Holidays change at midnight or at the New Year's Eve hour, so the earlier of these still ahead
// is returned, even if no holiday begins then.
Date nextCheck(Date after, Calendar const& calendar)
{
    auto const gregorian = gregorianCalendar(calendar);
    // Adding a calendar day instead of 24 hours keeps this at midnight when the clocks change.
    auto const nextMidnight = gregorian.adding(CalendarUnit::day, 1, gregorian.startOfDay(after));
    auto const c = gregorian.components(after);
    if (c.month == 12 && c.day == 31) {
        auto const eve = gregorian.settingTime(newYearsEveStartHour, 0, 0, after);
        // At 18:00 exactly the test fails and midnight is returned, so a caller is not sent back
        // to the same moment.
        if (eve > after)
            return eve;
    }
    return nextMidnight;
}

}
