/*
 * Covers a countdown's validity, its move to noon, its JSON form and the lines of text made from
 * it. Dates are built in a fixed Berlin calendar, so the results do not depend on the machine's
 * zone, except where the process's own calendar is tested on purpose. Storing writes the date as
 * given; reading moves it to noon of its day. The text functions then count calendar days between
 * a date and a given now.
 */
#include "TavraKit/Countdown.hpp"
#include "TavraKit/CountdownText.hpp"

#include "Platform/Calendar.hpp"
#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Calendar;
using platform::Date;

namespace {

Calendar const& berlin()
{
    // Built once on first use and shared by the tests that follow, which only read it.
    static Calendar const calendar = Calendar::gregorian("Europe/Berlin");
    return calendar;
}

Date at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return berlin().date({ year, month, day, hour, minute, 0, {} });
}

}

TEST(Countdown, Validity)
{
    struct Case {
        char const* name;
        std::string id;
        std::string title;
        bool valid;
    };
    // Ids may hold 1 to 64 and titles 1 to 80 characters. A title of spaces is valid here although
    // it yields no line of text later, because validity does not trim.
    for (auto const& c : std::vector<Case> {
             { "plain", "trip", "Trip", true },
             { "id of 64", std::string(64, 'i'), "Trip", true },
             { "id of 65", std::string(65, 'i'), "Trip", false },
             { "empty id", "", "Trip", false },
             { "title of 80", "trip", std::string(80, 't'), true },
             { "title of 81", "trip", std::string(81, 't'), false },
             { "empty title", "trip", "", false },
             { "only spaces counts", "trip", "   ", true },
             // 80 flags are 160 scalars but 80 characters.
             { "title in characters", "trip", [] { std::string s; for (int i = 0; i < 80; ++i) s += "\U0001F1E9\U0001F1EA"; return s; }(), true },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((Countdown { c.id, c.title, {} }.isValid()), c.valid);
    }
}

TEST(Countdown, NoonOfTheDay)
{
    EXPECT_EQ(Countdown::noon(at(2026, 12, 16, 23, 30), berlin()), at(2026, 12, 16, 12));
    EXPECT_EQ(Countdown::noon(at(2026, 12, 16, 0, 0), berlin()), at(2026, 12, 16, 12));
    // The day the clocks go forward still has its noon.
    EXPECT_EQ(berlin().components(Countdown::noon(at(2026, 3, 29, 1), berlin())).hour, 12);
    // A date far beyond what a calendar can handle comes back unchanged.
    EXPECT_EQ(Countdown::noon(Date { 1e300 }, berlin()), Date { 1e300 });
}

TEST(Countdown, ReadsBackAtNoonOfItsDay)
{
    // 23:30 is chosen so that the stored time and the noon read back differ.
    Countdown const stored { "trip", "Trip", at(2026, 12, 16, 23, 30) };
    auto const json = platform::encodeJson(stored);
    // Writing does not normalise: the number in the text is still that of 23:30.
    EXPECT_EQ(json, "{\"id\":\"trip\",\"title\":\"Trip\",\"date\":" + platform::jsonNumberText(stored.date.secondsSinceReferenceDate) + "}");

    auto const tree = platform::parseJson(json);
    // Passing the calendar in fixes whose noon is meant, here 12:00 in Berlin.
    auto const read = Countdown::decode(platform::Decoder(tree), berlin());
    EXPECT_EQ(read, (Countdown { "trip", "Trip", at(2026, 12, 16, 12) }));

    // The plain reader uses the process's own calendar.
    auto const current = Calendar::current();
    // The expected value is computed with the same calendar, because in another zone 23:30 in
    // Berlin may fall on a different day.
    EXPECT_EQ(platform::decodeJson<Countdown>(json).date, Countdown::noon(stored.date, current));

    // The initialiser keeps the time as given.
    EXPECT_EQ(stored.date, at(2026, 12, 16, 23, 30));
}

TEST(Countdown, EveryKeyIsRequired)
{
    // The first three texts each lack one key, the last two hold a value of the wrong type. None
    // may fall back to a default.
    for (auto const* json : { R"({"title":"Trip","date":0})", R"({"id":"trip","date":0})", R"({"id":"trip","title":"Trip"})", R"({"id":"trip","title":5,"date":0})", R"({"id":"trip","title":"Trip","date":"today"})" })
        EXPECT_THROW(platform::decodeJson<Countdown>(json), platform::DecodingError) << json;
}

TEST(CountdownText, LinesForOneCountdown)
{
    Date const now = at(2026, 12, 16, 9);
    struct Case {
        char const* name;
        std::string title;
        Date date;
        std::optional<std::string> line;
    };
    // Only the calendar day matters, not the hours between: 00:00 today is still Today at 9:00,
    // and 00:01 the next day is already Tomorrow. From 16 December to 1 January are 15 + 1 = 16
    // days. Past days and titles that are blank after trimming give no line.
    for (auto const& c : std::vector<Case> {
             { "later today", "Trip", at(2026, 12, 16, 23, 59), "Today: Trip" },
             { "earlier today", "Trip", at(2026, 12, 16, 0, 0), "Today: Trip" },
             { "tomorrow", "Trip", at(2026, 12, 17, 0, 1), "Tomorrow: Trip" },
             { "12 days", "Trip", at(2026, 12, 28, 12), "12 days until Trip" },
             { "across the year", "Trip", at(2027, 1, 1, 12), "16 days until Trip" },
             { "yesterday", "Trip", at(2026, 12, 15, 23, 59), std::nullopt },
             { "trimmed title", " \t Trip \n", at(2026, 12, 16, 12), "Today: Trip" },
             { "blank title", "   ", at(2026, 12, 16, 12), std::nullopt },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountdownText::text({ "id", c.title, c.date }, now, berlin()), c.line);
    }
}

TEST(CountdownText, DaysCountCalendarDays)
{
    // Across the clock change (29 March) the days are still whole days.
    EXPECT_EQ(CountdownText::daysLeft(at(2026, 3, 30, 0, 30), at(2026, 3, 28, 23, 30), berlin()), 2);
    // Noon to noon is 47 hours here, so dividing by 24 and cutting off the rest would give -1.
    EXPECT_EQ(CountdownText::daysLeft(at(2026, 3, 28, 12), at(2026, 3, 30, 12), berlin()), -2);
    // The same moment is another day in another zone.
    auto const tokyo = Calendar::gregorian("Asia/Tokyo");
    // 17:00 and 15:00 in Berlin are 1:00 on the 17th and 23:00 on the 16th in Tokyo.
    EXPECT_EQ(CountdownText::daysLeft(at(2026, 12, 16, 17), at(2026, 12, 16, 15), tokyo), 1);
    // A date beyond the calendar's range counts as 0 days instead of overflowing.
    EXPECT_EQ(CountdownText::daysLeft(Date { 1e300 }, at(2026, 12, 16), berlin()), 0);
}

TEST(CountdownText, LinesWithinDaysInDisplayOrder)
{
    Date const now = at(2026, 12, 16, 9);
    // The input is out of order and holds a past date, a blank title and two equal titles with
    // different ids, so filtering, sorting and keeping duplicates are checked together.
    std::vector<Countdown> const countdowns {
        { "1", "Eight", at(2026, 12, 24, 12) },
        { "2", "Seven", at(2026, 12, 23, 12) },
        { "3", "beta", at(2026, 12, 18, 12) },
        { "4", "alpha", at(2026, 12, 18, 12) },
        { "5", "Zoo", at(2026, 12, 18, 12) },
        { "6", "Past", at(2026, 12, 15, 12) },
        { "7", "  ", at(2026, 12, 16, 12) },
        { "8", "Now", at(2026, 12, 16, 12) },
        { "9", "alpha", at(2026, 12, 18, 12) },
    };
    // The limit of 7 is inclusive, so Eight is left out. Lines are sorted by days first and then
    // by title, with capitals before small letters: Zoo comes before alpha. Both alpha entries
    // stay.
    EXPECT_EQ(CountdownText::texts(countdowns, now, berlin(), 7),
        (std::vector<std::string> { "Today: Now", "2 days until Zoo", "2 days until alpha", "2 days until alpha", "2 days until beta", "7 days until Seven" }));
    EXPECT_EQ(CountdownText::texts(countdowns, now, berlin(), 0), (std::vector<std::string> { "Today: Now" }));
    // A negative limit leaves out even today's countdown.
    EXPECT_TRUE(CountdownText::texts(countdowns, now, berlin(), -1).empty());
}
