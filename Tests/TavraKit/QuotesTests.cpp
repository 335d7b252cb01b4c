/*
 * Checks the list of daily sentences and the rule that picks one from a date. A date becomes a day
 * number counted from 1 January 2000 in the calendar's zone, and that number times the stride,
 * wrapped to the list's length, gives the index. The tests cover the texts, single days on both
 * sides of day 0, and a full round.
 */
#include "TavraKit/Quotes.hpp"

#include "Platform/Text.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace tavras;
using platform::Calendar;

TEST(Quotes, SentencesAreShortSingleLinesWithoutQuotationMarks)
{
    std::set<std::string_view> seen;
    for (auto sentence : Quotes::all()) {
        SCOPED_TRACE(sentence);
        EXPECT_LE(platform::characterCount(sentence), Quotes::maximumLength);
        EXPECT_FALSE(sentence.empty());
        EXPECT_EQ(sentence.find_first_of("\"\n"), std::string_view::npos);
        EXPECT_EQ(platform::trimmed(sentence), sentence);
        // insert reports false for a sentence already seen. The round test below counts distinct
        // sentences, so a duplicate would break it too.
        EXPECT_TRUE(seen.insert(sentence).second);
    }
    EXPECT_EQ(Quotes::stride(), 37);
}

TEST(Quotes, OneSentenceADayInAScatteredRound)
{
    auto const tokyo = Calendar::gregorian("Asia/Tokyo");
    auto const day = [&](int year, int month, int dayOfMonth, int hour) { return tokyo.date({ year, month, dayOfMonth, hour, 0, 0, {} }); };
    struct Case {
        platform::Date date;
        int dayNumber;
        std::size_t index;
    };
    // Day 1 gives 1 * 37 = 37 and day 132 wraps to 0. Day -1 gives -37, which must wrap upwards to
    // 132 - 37 = 95, not stay negative as C++'s % would leave it.
    Case const cases[] = {
        { day(2000, 1, 1, 0), 0, 0 },
        { day(2000, 1, 1, 23), 0, 0 },
        { day(2000, 1, 2, 1), 1, 37 },
        { tokyo.adding(platform::CalendarUnit::day, 132, day(2000, 1, 1, 12)), 132, 0 },
        { day(1999, 12, 31, 5), -1, 95 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.dayNumber);
        EXPECT_EQ(Quotes::dayNumber(c.date, tokyo), c.dayNumber);
        EXPECT_EQ(Quotes::quote(c.date, tokyo), Quotes::all()[c.index]);
    }
    // The day counts in the calendar's zone: 2 January in Tokyo is still 1 January in UTC.
    EXPECT_EQ(Quotes::dayNumber(day(2000, 1, 2, 3), Calendar::gregorian("UTC")), 0);
    std::set<std::string_view> round;
    for (int i = 0; i < 132; ++i)
        round.insert(Quotes::quote(tokyo.adding(platform::CalendarUnit::day, i, day(2026, 5, 1, 9)), tokyo));
    // 37 shares no factor with 132 (4 * 3 * 11), so 132 days in a row reach each index once,
    // whatever day the round starts on.
    EXPECT_EQ(round.size(), Quotes::count);
}
