/*
 * Tests which look an automatic switch puts in force at a given moment, when that look next
 * changes, and when a timer for the change should fire. Most tests fill a table of cases, and
 * check puts the same setting, moment, calendar and hemisphere to both lookID and nextChange.
 * Moments are built from wall-clock time in a calendar's zone, or from UTC where a clock change
 * makes local time ambiguous.
 */
#include "TavraKit/LookSchedule.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using namespace tavras::LookSchedule;
using platform::Calendar;
using platform::Date;
using Mode = AutoSwitch::Mode;
using Hemisphere = AutoSwitch::Hemisphere;

namespace {

// The calendar is static because Case keeps a reference to it, which must stay valid while the
// table is checked. The same goes for sydney.
Calendar const& oslo()
{
    static Calendar const calendar = Calendar::gregorian("Europe/Oslo");
    return calendar;
}

Calendar const& sydney()
{
    static Calendar const calendar = Calendar::gregorian("Australia/Sydney");
    return calendar;
}

// Takes only the time zone from the given calendar and reads the date as Gregorian, so 2026 means
// the same year for the Buddhist calendar used below.
Date at(Calendar const& calendar, int year, int month, int day, int hour = 0, int minute = 0)
{
    return Calendar::gregorian(calendar.timeZoneID()).date({ year, month, day, hour, minute, 0, {} });
}

Date utc(int year, int month, int day, int hour, int minute = 0)
{
    return at(Calendar::gregorian("UTC"), year, month, day, hour, minute);
}

// An empty argument means that this part of the day has no look of its own. The starts keep their
// defaults, and the expected dates below rely on morning at 06:00, evening at 18:00 and night at
// 21:00.
AutoSwitch daily(std::optional<std::string> morning, std::optional<std::string> day, std::optional<std::string> evening, std::optional<std::string> night)
{
    AutoSwitch setting;
    setting.mode = Mode::timeOfDay;
    setting.morningLookID = std::move(morning);
    setting.dayLookID = std::move(day);
    setting.eveningLookID = std::move(evening);
    setting.nightLookID = std::move(night);
    return setting;
}

// Starts are minutes after midnight, so 480 is 08:00 and 1260 is 21:00. Values outside the day are
// passed on unchanged, which lets the cases test how the schedule limits them.
AutoSwitch withStarts(AutoSwitch setting, int morning, int day, int evening, int night)
{
    setting.morningStart = morning;
    setting.dayStart = day;
    setting.eveningStart = evening;
    setting.nightStart = night;
    return setting;
}

AutoSwitch seasonal(std::optional<std::string> spring, std::optional<std::string> summer, std::optional<std::string> autumn, std::optional<std::string> winter)
{
    AutoSwitch setting;
    setting.mode = Mode::season;
    setting.springLookID = std::move(spring);
    setting.summerLookID = std::move(summer);
    setting.autumnLookID = std::move(autumn);
    setting.winterLookID = std::move(winter);
    return setting;
}

struct Case {
    char const* label;
    AutoSwitch setting;
    // A reference, so the calendar must outlive the case; a temporary must not be passed here.
    Calendar const& calendar;
    Hemisphere hemisphere;
    Date moment;
    std::optional<std::string> look;
    // Empty when no later moment brings a different look.
    std::optional<Date> next;
};

void check(std::vector<Case> const& cases)
{
    for (auto const& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(lookID(c.setting, c.moment, c.calendar, c.hemisphere), c.look);
        EXPECT_EQ(nextChange(c.setting, c.moment, c.calendar, c.hemisphere), c.next);
    }
}

}

TEST(LookSchedule, TimeOfDay)
{
    auto const& o = oslo();
    auto const n = Hemisphere::north;
    auto const eveningOnly = daily({}, {}, "E", {});
    auto const morningAndEvening = daily("M", {}, "E", {});
    // A part without a look borrows one from another part, and nextChange skips starts that leave
    // the look the same. With only M and E set, noon shows M and the next change is 18:00, not the
    // start of the day part. With equal starts at 480 the later part wins, so M gets no time at
    // all and D stays in force. Starts of -10 and 1500 act as 0 and 1439, which leaves the night
    // one minute, from 23:59 to 00:00.
    check({
        { "only an evening look, before dawn", eveningOnly, o, n, at(o, 2026, 6, 10, 5), "E", std::nullopt },
        { "only an evening look, early morning", eveningOnly, o, n, at(o, 2026, 6, 10, 7), "E", std::nullopt },
        { "day falls back to morning", morningAndEvening, o, n, at(o, 2026, 6, 10, 12), "M", at(o, 2026, 6, 10, 18) },
        { "on the evening boundary; night falls back to evening", morningAndEvening, o, n, at(o, 2026, 6, 10, 18), "E", at(o, 2026, 6, 11, 6) },
        { "just before the boundary", morningAndEvening, o, n, at(o, 2026, 6, 10, 17, 59), "M", at(o, 2026, 6, 10, 18) },
        { "no look at all", daily({}, {}, {}, {}), o, n, at(o, 2026, 6, 10, 12), std::nullopt, std::nullopt },
        { "one look everywhere", daily("X", "X", "X", "X"), o, n, at(o, 2026, 6, 10, 12), "X", std::nullopt },
        { "equal starts: the day part from 08:00", withStarts(daily("M", "D", {}, {}), 480, 480, 1080, 1260), o, n, at(o, 2026, 6, 10, 8), "D",
            std::nullopt },
        { "a start past the day acts as 23:59", withStarts(daily("M", {}, "E", "N"), -10, 540, 1080, 1500), o, n, at(o, 2026, 6, 10, 23, 58), "E",
            at(o, 2026, 6, 10, 23, 59) },
        { "a start before midnight acts as 00:00", withStarts(daily("M", {}, "E", "N"), -10, 540, 1080, 1500), o, n, at(o, 2026, 6, 10, 23, 59), "N",
            at(o, 2026, 6, 11, 0) },
        { "mode off", AutoSwitch { .morningLookID = "M", .dayLookID = "D" }, o, n, at(o, 2026, 6, 10, 12), std::nullopt, std::nullopt },
    });
}

TEST(LookSchedule, TimeOfDayAcrossDaylightSavingChanges)
{
    auto const& o = oslo();
    auto const& s = sydney();
    auto const n = Hemisphere::north;
    // A morning at 02:30, which Oslo skips on 29 March and has twice on 25 October 2026.
    auto const lateMorning = withStarts(daily("M", {}, {}, "N"), 150, 540, 1080, 1260);
    auto const plain = daily("M", {}, {}, "N");
    // Expected changes are in UTC because a local 02:30 can name two instants or none. In Oslo the
    // skipped 02:30 becomes 03:00 summer time, or 01:00 UTC, and the first of the two in October
    // is still at UTC+2, so 00:30 UTC. Sydney's skipped start becomes 03:00 at UTC+11, which is
    // 16:00 UTC on the day before.
    check({
        { "skipped morning start takes 03:00", lateMorning, o, n, at(o, 2026, 3, 28, 22), "N", utc(2026, 3, 29, 1) },
        { "repeated morning start takes the first 02:30", lateMorning, o, n, at(o, 2026, 10, 24, 22), "N", utc(2026, 10, 25, 0, 30) },
        { "a night of 25 hours", plain, o, n, at(o, 2026, 10, 24, 22), "N", utc(2026, 10, 25, 5) },
        { "a night of 23 hours", plain, o, n, at(o, 2026, 3, 28, 22), "N", utc(2026, 3, 29, 4) },
        { "after the 25-hour day's morning", plain, o, n, at(o, 2026, 10, 25, 7), "M", utc(2026, 10, 25, 20) },
        // Sydney moves its clocks forward on 4 October 2026 and back on 5 April 2026.
        { "southern spring forward", lateMorning, s, n, at(s, 2026, 10, 3, 22), "N", utc(2026, 10, 3, 16) },
        { "southern fall back", lateMorning, s, n, at(s, 2026, 4, 4, 22), "N", utc(2026, 4, 4, 15, 30) },
    });
}

TEST(LookSchedule, Seasons)
{
    auto const& o = oslo();
    auto const& s = sydney();
    auto const n = Hemisphere::north;
    auto const south = Hemisphere::south;
    auto const buddhist = Calendar::withIdentifier("buddhist", "Asia/Bangkok");
    // Seasons begin at local midnight on the first of March, June, September and December. Unlike
    // parts of the day, a season without a look borrows none: with only winter set, April has no
    // look and the next change is 1 December. A season with the same look as the one before is
    // skipped, so W in both winter and spring lasts until 1 June.
    check({
        { "winter into spring", seasonal("S", {}, {}, "W"), o, n, at(o, 2026, 2, 15), "W", at(o, 2026, 3, 1) },
        { "spring looks like winter", seasonal("W", "U", {}, "W"), o, n, at(o, 2026, 2, 15), "W", at(o, 2026, 6, 1) },
        { "all four equal", seasonal("X", "X", "X", "X"), o, n, at(o, 2026, 2, 15), "X", std::nullopt },
        { "all four empty", seasonal({}, {}, {}, {}), o, n, at(o, 2026, 2, 15), std::nullopt, std::nullopt },
        { "only winter, in winter", seasonal({}, {}, {}, "W"), o, n, at(o, 2026, 12, 31, 23, 59), "W", at(o, 2027, 3, 1) },
        { "only winter, in spring", seasonal({}, {}, {}, "W"), o, n, at(o, 2026, 4, 1), std::nullopt, at(o, 2026, 12, 1) },
        { "on the first of March exactly", seasonal("S", {}, {}, "W"), o, n, at(o, 2026, 3, 1), "S", at(o, 2026, 6, 1) },
        { "southern February is summer", seasonal("S", "U", "A", "W"), s, south, at(s, 2026, 2, 15), "U", at(s, 2026, 3, 1) },
        { "southern August is winter", seasonal("S", "U", "A", "W"), s, south, at(s, 2026, 8, 15), "W", at(s, 2026, 9, 1) },
        { "the hemisphere comes from the caller", seasonal("S", "U", "A", "W"), s, n, at(s, 2026, 8, 15), "U", at(s, 2026, 9, 1) },
        { "another calendar keeps Gregorian seasons", seasonal("S", "U", "A", "W"), buddhist, n, at(buddhist, 2026, 5, 31, 23), "S",
            at(buddhist, 2026, 6, 1) },
    });
    // The same February date that is winter in the northern cases is summer here, so the
    // hemisphere argument alone turns the seasons round.
    EXPECT_EQ(season(at(o, 2026, 2, 15), o, south), Season::summer);
    EXPECT_EQ(season(at(o, 2026, 11, 30, 23, 59), o, n), Season::autumn);
    EXPECT_EQ(lookID(Season::autumn, seasonal("S", "U", "A", "W")), "A");
}

TEST(LookSchedule, PartsOfTheDay)
{
    auto const& o = oslo();
    // Separates the part the clock says from the part whose look is used, which differ once a look
    // is borrowed.
    struct PartCase {
        char const* label;
        AutoSwitch setting;
        Date moment;
        PartOfDay clock;
        // Empty when no part has a look to lend.
        std::optional<PartOfDay> inForce;
    };
    // The clock part is the one whose start was passed last, whatever order the starts are in:
    // with morning at 1200 and night at 900, 21:00 is morning. Before the first start of the day,
    // yesterday's last part goes on, so 02:00 is night. Neither function looks at the mode,
    // whereas lookID gives nothing when it is off.
    for (auto const& c : std::vector<PartCase> {
             { "no look: the clock part still counts", daily({}, {}, {}, {}), at(o, 2026, 6, 10, 12), PartOfDay::day, std::nullopt },
             { "morning borrows from night", daily({}, {}, {}, "N"), at(o, 2026, 6, 10, 7), PartOfDay::morning, PartOfDay::night },
             { "every start from 06:00: 02:00 is night", withStarts(daily({}, "D", {}, {}), 360, 600, 900, 1200), at(o, 2026, 6, 10, 2),
                 PartOfDay::night, PartOfDay::day },
             { "starts out of order", withStarts(daily("M", "D", "E", "N"), 1200, 360, 600, 900), at(o, 2026, 6, 10, 21), PartOfDay::morning,
                 PartOfDay::morning },
             { "mode is ignored", withStarts(AutoSwitch { .morningLookID = "M" }, 360, 540, 1080, 1260), at(o, 2026, 6, 10, 7),
                 PartOfDay::morning, PartOfDay::morning },
         }) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(clockPart(c.setting, c.moment, o), c.clock);
        EXPECT_EQ(partOfDay(c.setting, c.moment, o), c.inForce);
    }
}

TEST(LookSchedule, TimerFiresOneSecondAfterTheChangeOnRealTime)
{
    // The second argument is the time the schedule works with and the third the real time. A timer
    // is set only if the two agree closely: 0.9 seconds apart is accepted, one second behind or
    // five ahead is not. The change must also lie in the future, so a change at 1000 or 900 gives
    // no timer.
    Date const real { 1000 };
    EXPECT_EQ(timerFireDate(Date { 2000 }, real, real), Date { 2001 });
    EXPECT_EQ(timerFireDate(Date { 2000 }, Date { 1000.9 }, real), Date { 2001 });
    EXPECT_EQ(timerFireDate(Date { 1000 }, real, real), std::nullopt);
    EXPECT_EQ(timerFireDate(Date { 900 }, real, real), std::nullopt);
    EXPECT_EQ(timerFireDate(Date { 2000 }, Date { 1005 }, real), std::nullopt);
    EXPECT_EQ(timerFireDate(Date { 2000 }, Date { 999 }, real), std::nullopt);
}
