/*
 * Checks the calendar's conversions between moments and local date fields, its arithmetic, its
 * time zone lookup and its localized text. Most cases build a moment from UTC fields, then read it
 * back through a calendar in another zone, system or locale. The expected values lean on real time
 * zone and locale data, such as Berlin's clock change in March 2026.
 */
#include "Platform/Calendar.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras::platform;

namespace {

Date utc(int year, int month, int day, int hour = 0, int minute = 0)
{
    return Calendar::gregorian("UTC").date({ year, month, day, hour, minute, 0, {} });
}

}

TEST(Calendar, ReferenceDateAndComponents)
{
    // A default Date is midnight UTC on 1 January 2001.
    EXPECT_EQ(utc(2001, 1, 1), Date {});
    // Berlin is an hour ahead of UTC in December, so 23:30 on the 16th reads as 00:30 on the 17th.
    auto c = Calendar::gregorian("Europe/Berlin").components(utc(2026, 12, 16, 23, 30));
    EXPECT_EQ(c.year, 2026);
    EXPECT_EQ(c.month, 12);
    EXPECT_EQ(c.day, 17);
    EXPECT_EQ(c.hour, 0);
    EXPECT_EQ(c.minute, 30);
    // Weekdays count from Sunday as 1.
    EXPECT_EQ(c.weekday, 5); // Thursday
}

TEST(Calendar, DaysAcrossDaylightSavingChanges)
{
    auto berlin = Calendar::gregorian("Europe/Berlin");
    // 29 March 2026: clocks go from 02:00 to 03:00.
    auto noon = berlin.date({ 2026, 3, 28, 12, 0, 0, {} });
    auto next = berlin.adding(CalendarUnit::day, 1, noon);
    // Adding a day keeps the wall-clock hour, not the elapsed time: noon at UTC+1 to noon at UTC+2
    // is 23 hours.
    EXPECT_EQ(next.secondsSince(noon), 23 * 3600);
    EXPECT_EQ(berlin.components(next).hour, 12);
    auto start = berlin.startOfDay(next);
    EXPECT_EQ(berlin.components(start).hour, 0);
    // 02:30 does not exist that day: the next valid time.
    auto skipped = berlin.settingTime(2, 30, 0, next);
    EXPECT_EQ(berlin.components(skipped).hour, 3);
    EXPECT_EQ(berlin.secondsFromGMT(next), 7200);
}

TEST(Calendar, MonthsClampTheDay)
{
    auto calendar = Calendar::gregorian("UTC");
    // 2026 is not a leap year, so 31 January plus a month lands on 28 February.
    auto c = calendar.components(calendar.adding(CalendarUnit::month, 1, utc(2026, 1, 31)));
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 28);
}

TEST(Calendar, RejectsUnknownZones)
{
    EXPECT_THROW(Calendar::gregorian("Mars/Olympus"), std::invalid_argument);
    // Zone names are matched by case, and ICU's placeholder for an unknown zone does not count as
    // known.
    for (auto zone : { "Mars/Olympus", "", "Etc/Unknown", "europe/london" })
        EXPECT_FALSE(Calendar::knowsTimeZone(zone)) << zone;
    for (auto zone : { "Europe/London", "Asia/Kolkata", "UTC" })
        EXPECT_TRUE(Calendar::knowsTimeZone(zone)) << zone;
}

TEST(Calendar, CountsWholeUnitsBetweenMoments)
{
    auto berlin = Calendar::gregorian("Europe/Berlin");
    auto const march28 = berlin.date({ 2026, 3, 28, 0, 0, 0, {} });
    auto const april2 = berlin.date({ 2026, 4, 2, 0, 0, 0, {} });
    // The short day of the clock change still counts as one.
    EXPECT_EQ(berlin.difference(CalendarUnit::day, march28, april2), 5);
    EXPECT_EQ(berlin.difference(CalendarUnit::day, april2, march28), -5);
    // One second short of 24 hours is no whole day.
    EXPECT_EQ(berlin.difference(CalendarUnit::day, march28, march28.adding(86'399)), 0);
    // One month from 31 January is clamped to 28 February, which 1 March has passed; a second
    // month would reach 31 March.
    EXPECT_EQ(berlin.difference(CalendarUnit::month, utc(2026, 1, 31), utc(2026, 3, 1)), 1);
    // Moments too far away or not a number give no count instead of an overflowed one.
    EXPECT_EQ(berlin.difference(CalendarUnit::day, march28, Date { 1e300 }), std::nullopt);
    EXPECT_EQ(berlin.difference(CalendarUnit::day, Date { std::nan("") }, march28), std::nullopt);
}

TEST(Calendar, CurrentIsAKnownZone)
{
    auto calendar = Calendar::current();
    EXPECT_FALSE(calendar.timeZoneID().empty());
    EXPECT_NO_THROW(Calendar::gregorian(calendar.timeZoneID()));
}

TEST(Calendar, OtherCalendarSystems)
{
    auto buddhist = Calendar::withIdentifier("buddhist", "Asia/Bangkok");
    EXPECT_EQ(buddhist.identifier(), "buddhist");
    EXPECT_EQ(Calendar::gregorian("UTC").identifier(), Calendar::gregorianIdentifier);
    auto const moment = utc(2026, 2, 14, 12);
    // The Buddhist year runs 543 ahead: 2026 + 543 = 2569.
    EXPECT_EQ(buddhist.localizedText(moment, "yMMMd"), "Feb 14, 2569");
    auto const copy = buddhist;
    EXPECT_EQ(copy.identifier(), "buddhist");
    auto hebrew = Calendar::withIdentifier("hebrew", "Asia/Jerusalem");
    // Hebrew months are numbered from a different start, so mid-February is not month 2.
    EXPECT_NE(hebrew.components(moment).month, 2);
    EXPECT_THROW(Calendar::withIdentifier("martian", "UTC"), std::invalid_argument);
    EXPECT_THROW(Calendar::withIdentifier("buddhist", "Mars/Olympus"), std::invalid_argument);
}

TEST(Calendar, DatesFromTheLocalesTemplate)
{
    auto const moment = utc(2026, 12, 31, 17, 5);
    // The template names only the fields; the locale decides their order.
    EXPECT_EQ(Calendar::gregorian("UTC", "en_US").localizedText(moment, "dMMM"), "Dec 31");
    EXPECT_EQ(Calendar::gregorian("UTC", "en_GB").localizedText(moment, "dMMM"), "31 Dec");
    EXPECT_EQ(Calendar::gregorian("Europe/Oslo", "en_GB").localizedText(moment, "dMMMjm"), "31 Dec, 18:05");
    // The "j" takes the locale's own hour style, here 12-hour with a narrow no-break space before
    // PM.
    EXPECT_EQ(Calendar::gregorian("UTC", "en_US").localizedText(moment, "dMMMjm"), "Dec 31, 5:05\u202fPM");
}
