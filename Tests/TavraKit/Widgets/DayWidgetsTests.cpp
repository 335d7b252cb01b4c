/*
 * Tests four small calculations that turn a moment into something a widget can show: a month's
 * grid of days, another city's time, the moon's phase and the share of a period gone by. All of
 * them take the date as an argument, and where zone or locale matter they are passed in too, so
 * results do not depend on where the tests run. The shared helper builds moments from wall-clock
 * values in a named zone.
 */
#include "TavraKit/Widgets/MonthGrid.hpp"
#include "TavraKit/Widgets/MoonPhase.hpp"
#include "TavraKit/Widgets/TimeProgress.hpp"
#include "TavraKit/Widgets/WorldClockLine.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Calendar;
using platform::Date;
using platform::Locale;

namespace {

// Gives midnight in the zone unless a time is passed.
Date at(std::string_view zone, int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return Calendar::gregorian(zone).date({ year, month, day, hour, minute, second, {} });
}

}

TEST(MonthGrid, LaysOutWeeksFromTheFirstWeekday)
{
    auto const calendar = Calendar::gregorian("Europe/Berlin", "en_US");
    struct Case {
        std::string locale;
        int year, month;
        int leading, days, rows;
        std::string firstSymbol, title;
    };
    // Blank cells before day 1 plus the days, rounded up to whole weeks, give the rows: 6 + 28 =
    // 34 cells need 5 rows, 0 + 28 need 4, and 6 + 31 = 37 need 6. The first weekday follows the
    // locale passed to the grid, even though the calendar was made with en_US, and "@fw=mon"
    // overrides the region's Sunday.
    Case const cases[] = {
        // 1 February 2026 is a Sunday.
        { "en_US@fw=mon", 2026, 2, 6, 28, 5, "M", "February 2026" },
        { "en_US", 2026, 2, 0, 28, 4, "S", "February 2026" },
        { "de_DE", 2026, 3, 6, 31, 6, "M", "März 2026" },
        { "en_US", 2024, 2, 4, 29, 5, "S", "February 2024" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.locale + " " + std::to_string(c.month));
        auto const grid = MonthGrid::make(at("Europe/Berlin", c.year, c.month, 14, 23, 30), calendar, Locale::named(c.locale), true);
        EXPECT_EQ(grid.title, c.title);
        ASSERT_EQ(grid.weekdays.size(), 7u);
        EXPECT_EQ(grid.weekdays.front(), c.firstSymbol);
        EXPECT_EQ(grid.today, 14);
        // Must hold before the cells are checked, as the loop below runs only over the cells that
        // exist.
        ASSERT_EQ(grid.weeks.size(), static_cast<std::size_t>(c.rows));
        std::vector<std::optional<int>> cells;
        for (auto const& week : grid.weeks) {
            ASSERT_EQ(week.size(), 7u);
            cells.insert(cells.end(), week.begin(), week.end());
        }
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            // With 6 leading blanks, index 6 is day 1 and index 5 gives 0, which is outside the
            // month and so must be an empty cell.
            int const day = i - c.leading + 1;
            EXPECT_EQ(cells[static_cast<std::size_t>(i)], day >= 1 && day <= c.days ? std::optional<int>(day) : std::nullopt) << i;
        }
    }
    // Without the flag no day is marked, and 0 stands for none because days start at 1.
    EXPECT_EQ(MonthGrid::make(at("Europe/Berlin", 2026, 2, 14), calendar, Locale::named("en_US"), false).today, 0);
}

TEST(WorldClockLine, TimesAndOffsets)
{
    auto const en = Locale::named("en_US");
    // 20:00 in Berlin is 04:00 the next day in Tokyo.
    Date const evening = at("Europe/Berlin", 2026, 1, 15, 20, 0, 42);
    struct Case {
        std::string zone;
        std::optional<bool> uses24Hour;
        std::string city, time, offset;
    };
    Case const cases[] = {
        { "Asia/Tokyo", true, "Tokyo", "04:00", "+8 h, Tomorrow" },
        { "Asia/Kolkata", false, "Kolkata", "12:30 AM", "+4:30, Tomorrow" },
        { "America/Sao_Paulo", true, "Sao Paulo", "16:00", "\u22124 h" },
        { "Europe/Paris", std::nullopt, "Paris", "8:00\u202fPM", "" },
        { "Mars/Olympus", true, "Olympus", "20:00", "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.zone);
        auto const line = WorldClockLine::make(c.zone, evening, "Europe/Berlin", en, c.uses24Hour);
        EXPECT_EQ(line.time, c.time);
        EXPECT_EQ(line.offset, c.offset);
    }
    // Behind and already the previous day.
    EXPECT_EQ(WorldClockLine::offsetText("America/Los_Angeles", "Europe/Berlin", at("UTC", 2026, 1, 15, 3), en), "\u22129 h, Yesterday");
    // Tokyo is at 12:00 on Berlin's date here, so no day word is added; at 20:00 UTC, below, it is
    // already 05:00 on the next day.
    EXPECT_EQ(WorldClockLine::offsetText("Asia/Tokyo", "Europe/Berlin", at("UTC", 2026, 1, 15, 3), Locale::named("de_DE")), "+8 h");
    EXPECT_EQ(WorldClockLine::offsetText("Asia/Tokyo", "Europe/Berlin", at("UTC", 2026, 1, 15, 20), Locale::named("de_DE")), "+8 h, Morgen");
}

TEST(MoonPhase, FractionStagesAndNames)
{
    auto const reference = MoonPhase::at(MoonPhase::referenceNewMoon);
    EXPECT_EQ(reference.fraction, 0);
    EXPECT_EQ(reference.stage(), MoonPhase::Stage::newMoon);
    EXPECT_EQ(reference.illumination(), 0);
    EXPECT_TRUE(reference.isWaxing());
    // Half a synodic month after a new moon the fraction is 0.5 and the disc fully lit; rounding
    // calls for a tolerance.
    auto const half = MoonPhase::at(MoonPhase::referenceNewMoon.adding(MoonPhase::synodicMonth * 86400 / 2));
    EXPECT_NEAR(half.fraction, 0.5, 1e-9);
    EXPECT_NEAR(half.illumination(), 1, 1e-9);
    EXPECT_EQ(half.name(), "Full Moon");
    // A date before the reference must wrap into the range from 0 up, not go negative. Rounding
    // may put one whole month back just above 0 or just below 1, and both count as new moon.
    auto const before = MoonPhase::at(MoonPhase::referenceNewMoon.adding(-MoonPhase::synodicMonth * 86400));
    EXPECT_GE(before.fraction, 0);
    EXPECT_TRUE(before.fraction < 1e-9 || before.fraction > 1 - 1e-9);

    struct Case {
        double fraction;
        MoonPhase::Stage stage;
        std::string_view name;
    };
    using enum MoonPhase::Stage;
    // The fractions probe where stages change: 0.0338 is still new and 0.0339 already crescent.
    // New moon lies at both ends of the cycle, so 0.9661 belongs to it again.
    Case const cases[] = {
        { 0.0338, newMoon, "New Moon" },
        { 0.0339, waxingCrescent, "Waxing Crescent" },
        { 0.216, firstQuarter, "First Quarter" },
        { 0.3, waxingGibbous, "Waxing Gibbous" },
        { 0.466, full, "Full Moon" },
        { 0.534, waningGibbous, "Waning Gibbous" },
        { 0.716, lastQuarter, "Last Quarter" },
        { 0.784, waningCrescent, "Waning Crescent" },
        { 0.9661, newMoon, "New Moon" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.fraction);
        MoonPhase const phase { c.fraction };
        EXPECT_EQ(phase.stage(), c.stage);
        EXPECT_EQ(phase.name(), c.name);
        EXPECT_DOUBLE_EQ(phase.age(), c.fraction * MoonPhase::synodicMonth);
    }
}

TEST(TimeProgress, ShareOfTheDayMonthAndYear)
{
    auto const berlin = Calendar::gregorian("Europe/Berlin");
    using enum TimeProgress::Span;
    struct Case {
        TimeProgress::Span span;
        Date date;
        double fraction;
    };
    // Midnight starts a period at exactly 0. On 15 February 2026, 14 of 28 days have passed, which
    // gives 0.5.
    Case const cases[] = {
        { day, at("Europe/Berlin", 2026, 6, 10), 0 },
        { day, at("Europe/Berlin", 2026, 6, 10, 12), 0.5 },
        // A 23-hour day: noon is 11 hours in.
        { day, at("Europe/Berlin", 2026, 3, 29, 12), 11.0 / 23 },
        { month, at("Europe/Berlin", 2026, 2, 15), 0.5 },
        { year, at("Europe/Berlin", 2026, 1, 1), 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.date.secondsSinceReferenceDate);
        EXPECT_NEAR(TimeProgress::fraction(c.span, c.date, berlin), c.fraction, 1e-12);
    }
}
