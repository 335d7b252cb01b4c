/*
 * Checks writing a time as UTC text and reading it back; near misses of the accepted form must
 * read as nullopt.
 */
#include "Platform/InternetDate.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras::platform;

TEST(InternetDate, WritesAndReadsWholeSecondsInUTC)
{
    struct Case {
        double unixTime;
        char const* text;
    };
    for (auto const& c : std::vector<Case> {
             { 1741064767, "2025-03-04T05:06:07Z" },
             { 1741064767.999, "2025-03-04T05:06:07Z" },
             { 0, "1970-01-01T00:00:00Z" },
             { 978307200, "2001-01-01T00:00:00Z" },
             { 951782400, "2000-02-29T00:00:00Z" },
             { -1.5, "1969-12-31T23:59:58Z" },
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(internetDateText(Date::fromUnixTime(c.unixTime)), c.text);
        // Fractions are dropped by rounding down, not toward zero: -1.5 is written as 23:59:58 and
        // reads back as -2.
        EXPECT_EQ(internetDate(c.text), Date::fromUnixTime(std::floor(c.unixTime)));
    }
    // Among these, 2025 has no 29 February, and hour 24 is refused even as midnight.
    for (auto const* text : { "2025-03-04T05:06:07", "2025-03-04T05:06:07.5Z", "2025-03-04 05:06:07Z", "2025-02-29T00:00:00Z", "2025-13-01T00:00:00Z",
             "2025-03-04T24:00:00Z", "2025-03-04T05:06:07+01:00", "", "+025-03-04T05:06:07Z" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(internetDate(text), std::nullopt);
    }
}
