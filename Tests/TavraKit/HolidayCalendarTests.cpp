/*
 * Checks which holiday a moment falls in, how long it lasts, which effects and note it brings, and
 * when to look again. Holidays are Gregorian dates read in the time zone of the calendar passed
 * in, so one moment can be a holiday in Oslo and not in UTC. The tables build their moments
 * through one helper and hand them over with a calendar that may itself be Buddhist or Hebrew.
 * Spans are half-open: the end is the first moment after the holiday.
 */
#include "TavraKit/HolidayCalendar.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Calendar;
using platform::Date;

namespace {

// The fields are Gregorian whatever calendar is passed, because just its time zone is used. With
// the Buddhist calendar, 2026 still means the Gregorian year and not a year of the Buddhist era.
Date at(Calendar const& calendar, int year, int month, int day, int hour = 0, int minute = 0)
{
    return Calendar::gregorian(calendar.timeZoneID()).date({ year, month, day, hour, minute, 0, {} });
}

// Handed to note as the naming function. The expected text has "embers and fog", so note must
// lowercase the whole name: changing the first letter alone would leave "fOG".
std::string capitalisedName(EffectKind kind)
{
    switch (kind) {
    case EffectKind::embers:
        return "Embers";
    case EffectKind::fog:
        return "FOG";
    case EffectKind::fireworks:
        return "Fireworks";
    case EffectKind::snow:
        return "Snow";
    case EffectKind::hearts:
        return "Hearts";
    default:
        return "Other";
    }
}

}

TEST(HolidayCalendar, HolidayOfAMoment)
{
    auto const oslo = Calendar::gregorian("Europe/Oslo");
    auto const utc = Calendar::gregorian("UTC");
    auto const buddhist = Calendar::withIdentifier("buddhist", "Asia/Bangkok");
    auto const hebrew = Calendar::withIdentifier("hebrew", "Asia/Jerusalem");
    struct Case {
        char const* label;
        // Held by reference, so the calendars declared above must outlive the table.
        Calendar const& calendar;
        Date moment;
        std::optional<Holiday> expected;
    };
    // Starts are inclusive and ends exclusive: 17:59 on 31 December is no holiday, 18:00 is one,
    // and 00:00 on 2 January is none again.
    for (auto const& c : std::vector<Case> {
             { "New Year's Eve afternoon", oslo, at(oslo, 2026, 12, 31, 17, 59), std::nullopt },
             { "New Year's Eve from six", oslo, at(oslo, 2026, 12, 31, 18, 0), Holiday::newYear },
             { "New Year's Day late", oslo, at(oslo, 2027, 1, 1, 23, 59), Holiday::newYear },
             { "2 January", oslo, at(oslo, 2027, 1, 2), std::nullopt },
             { "Christmas Eve", oslo, at(oslo, 2026, 12, 24), Holiday::christmas },
             { "Christmas Day", oslo, at(oslo, 2026, 12, 25, 23, 59), Holiday::christmas },
             { "Boxing Day", oslo, at(oslo, 2026, 12, 26), std::nullopt },
             { "Valentine's Day", oslo, at(oslo, 2026, 2, 14, 12), Holiday::valentines },
             { "Halloween", oslo, at(oslo, 2026, 10, 31, 21), Holiday::halloween },
             { "an ordinary day", oslo, at(oslo, 2026, 7, 1), std::nullopt },
             // 00:30 on 14 February in Oslo is still 13 February in UTC.
             { "Valentine's Day in Oslo", oslo, at(oslo, 2026, 2, 14, 0, 30), Holiday::valentines },
             { "not yet in UTC", utc, at(oslo, 2026, 2, 14, 0, 30), std::nullopt },
             { "Buddhist calendar", buddhist, at(buddhist, 2026, 12, 25, 10), Holiday::christmas },
             { "Hebrew calendar", hebrew, at(hebrew, 2026, 10, 31, 10), Holiday::halloween },
             { "Hebrew calendar, ordinary day", hebrew, at(hebrew, 2026, 11, 1, 10), std::nullopt },
         }) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(HolidayCalendar::holiday(c.moment, c.calendar), c.expected);
    }
}

TEST(HolidayCalendar, EffectsAndSpans)
{
    EXPECT_EQ(HolidayCalendar::effects(Holiday::halloween), (std::vector<EffectLayer> { { EffectKind::embers, 0.5 }, { EffectKind::fog, 0.6 } }));
    EXPECT_EQ(HolidayCalendar::effects(Holiday::newYear), (std::vector<EffectLayer> { { EffectKind::fireworks, 0.7 } }));

    auto const oslo = Calendar::gregorian("Europe/Oslo");
    HolidayCalendar::Span const turn { at(oslo, 2025, 12, 31, 18), at(oslo, 2026, 1, 2) };
    // New Year crosses a year boundary, so the year of its start depends on the moment: the same
    // year when asked on 31 December 2025, the year before when asked on 1 January 2026. Both must
    // give one span.
    EXPECT_EQ(HolidayCalendar::span(Holiday::newYear, at(oslo, 2025, 12, 31, 20), oslo), turn);
    EXPECT_EQ(HolidayCalendar::span(Holiday::newYear, at(oslo, 2026, 1, 1, 9), oslo), turn);
    // The moment need not lie inside the holiday: asked on 1 March 2026, the answer is Christmas
    // of that same year.
    EXPECT_EQ(HolidayCalendar::span(Holiday::christmas, at(oslo, 2026, 3, 1), oslo),
        (HolidayCalendar::Span { at(oslo, 2026, 12, 24), at(oslo, 2026, 12, 26) }));
    auto const buddhist = Calendar::withIdentifier("buddhist", "Asia/Bangkok");
    EXPECT_EQ(HolidayCalendar::span(Holiday::valentines, at(buddhist, 2026, 2, 14, 8), buddhist),
        (HolidayCalendar::Span { at(buddhist, 2026, 2, 14), at(buddhist, 2026, 2, 15) }));
}

TEST(HolidayCalendar, Notes)
{
    auto const us = Calendar::gregorian("America/New_York", "en_US");
    auto const gb = Calendar::gregorian("Europe/London", "en_GB");
    auto const buddhist = Calendar::withIdentifier("buddhist", "Asia/Bangkok", "en_US");
    struct Case {
        char const* label;
        Calendar const& calendar;
        Date moment;
        std::optional<std::string> expected;
    };
    // A holiday of one calendar day reads "all day on", a longer one "from ... until the end of".
    // The exclusive end has to be stepped back for the text: Christmas ends at 00:00 on 26
    // December but is written as 25 Dec. A time appears just for the start that is not midnight,
    // and the locale sets the order of day and month.
    for (auto const& c : std::vector<Case> {
             { "Halloween", us, at(us, 2026, 10, 31, 12),
                 "It's Halloween: every scene gets embers and fog all day on Oct 31, on top of the look's own effects." },
             { "Christmas", gb, at(gb, 2026, 12, 25, 12),
                 "It's Christmas: every scene gets snow from 24 Dec until the end of 25 Dec, on top of the look's own effects." },
             { "New Year", gb, at(gb, 2027, 1, 1, 8),
                 "It's New Year: every scene gets fireworks from 31 Dec, 18:00 until the end of 1 Jan, on top of the look's own effects." },
             { "Gregorian months under another calendar", buddhist, at(buddhist, 2026, 2, 14, 9),
                 "It's Valentine's Day: every scene gets hearts all day on Feb 14, on top of the look's own effects." },
             { "no holiday", gb, at(gb, 2026, 6, 1), std::nullopt },
         }) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(HolidayCalendar::note(c.moment, c.calendar, capitalisedName), c.expected);
    }
}

TEST(HolidayCalendar, NextCheck)
{
    auto const oslo = Calendar::gregorian("Europe/Oslo");
    struct Case {
        char const* label;
        Date after;
        Date expected;
    };
    // The result lies strictly after the given moment, so asking at exactly 18:00 moves on to
    // midnight instead of returning 18:00 again. The next day must come from the calendar, not
    // from adding 24 hours: on 25 October 2026 that would land at 23:00 of the same day.
    for (auto const& c : std::vector<Case> {
             { "morning of New Year's Eve", at(oslo, 2026, 12, 31, 10), at(oslo, 2026, 12, 31, 18) },
             { "at six on New Year's Eve", at(oslo, 2026, 12, 31, 18), at(oslo, 2027, 1, 1) },
             { "evening of New Year's Eve", at(oslo, 2026, 12, 31, 20), at(oslo, 2027, 1, 1) },
             { "an ordinary day", at(oslo, 2026, 7, 1, 13), at(oslo, 2026, 7, 2) },
             { "a day of 23 hours", at(oslo, 2026, 3, 29, 0, 30), at(oslo, 2026, 3, 30) },
             { "a day of 25 hours", at(oslo, 2026, 10, 25), at(oslo, 2026, 10, 26) },
         }) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(HolidayCalendar::nextCheck(c.after, oslo), c.expected);
    }
    // Proves the premise of the last case: 90000 seconds lie between the two midnights, not 86400.
    EXPECT_EQ(at(oslo, 2026, 10, 26).secondsSince(at(oslo, 2026, 10, 25)), 25 * 3600);
}

TEST(HolidayCalendar, GregorianFormKeepsZoneAndLocale)
{
    auto const hebrew = Calendar::withIdentifier("hebrew", "Asia/Jerusalem", "he_IL");
    auto const gregorian = HolidayCalendar::gregorianCalendar(hebrew);
    EXPECT_EQ(gregorian.identifier(), Calendar::gregorianIdentifier);
    EXPECT_EQ(gregorian.timeZoneID(), "Asia/Jerusalem");
    EXPECT_EQ(gregorian.localeID(), "he_IL");
}
