/*
 * Turns fractions, byte counts, minutes and long text into short widget text, and picks a point
 * size that fits a line into a width. The tables sit on the edges where rounding or a limit
 * changes the result, so a changed rule shows up there first.
 */
#include "TavraKit/Widgets/TextFit.hpp"
#include "TavraKit/Widgets/WidgetText.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;

TEST(WidgetText, Percentages)
{
    struct Case {
        double fraction;
        char const* text;
    };
    // Fractions are held to 0 through 1, and halves round up: 0.005 is 0.5 percent and shows as
    // "1%", while 0.004 shows as "0%".
    for (auto const& c : std::vector<Case> { { -0.5, "0%" }, { 0, "0%" }, { 0.004, "0%" }, { 0.005, "1%" }, { 0.42, "42%" }, { 0.995, "100%" }, { 1, "100%" }, { 1.7, "100%" } }) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(WidgetText::percent(c.fraction), c.text);
    }
}

TEST(WidgetText, ByteCountsAndRates)
{
    struct Case {
        double count;
        char const* text;
    };
    // Units step by 1000. One decimal is shown while the rounded number stays below 100: 99'940
    // gives "99.9 KB" and 99'950 gives "100 KB". A count that would round to 1000 moves to the
    // next unit, so 999'500 is "1.0 MB". PB is the last unit and simply grows.
    for (auto const& c : std::vector<Case> {
             { -5, "0 B" },
             { 0, "0 B" },
             { 999, "999 B" },
             { 999.4, "999 B" },
             { 999.5, "1.0 KB" },
             { 1'536, "1.5 KB" },
             { 99'940, "99.9 KB" },
             { 99'950, "100 KB" },
             { 999'499, "999 KB" },
             { 999'500, "1.0 MB" },
             { 1.25e9, "1.2 GB" }, // as printf rounds the binary value 1.25
             { 2.5e12, "2.5 TB" },
             { 999.5e15, "1000 PB" },
             { 1.5e18, "1500 PB" },
         }) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(WidgetText::bytes(c.count), c.text);
    }
    // A rate is the byte text with "/s" added: 1'536'000 is 1.536 MB and shows as 1.5.
    EXPECT_EQ(WidgetText::rate(1'536'000), "1.5 MB/s");
    EXPECT_EQ(WidgetText::rate(0), "0 B/s");
}

TEST(WidgetText, Excerpts)
{
    struct Case {
        char const* name;
        std::string text;
        int limit;
        std::string excerpt;
    };
    // The ellipsis counts towards the limit. With a limit of 8, "Buy milk" would leave no room for
    // it, so the cut falls back to "Buy…". A single long word is cut inside: nine letters and the
    // ellipsis make 10.
    for (auto const& c : std::vector<Case> {
             { "whole words", "  Buy milk and eggs \n", 10, "Buy milk…" },
             { "fits after trimming", "  Buy milk and eggs \n", 100, "Buy milk and eggs" },
             { "exactly the limit", "Buy milk", 8, "Buy milk" },
             { "one long word", "abcdefghijklmnopqrstuvwxyzabcd", 10, "abcdefghi…" },
             { "runs of spaces", "Buy   milk    and eggs", 14, "Buy milk and…" },
             { "candidate reaching the limit stops", "Buy milk and", 8, "Buy…" },
             { "limit of one", "Buy milk", 1, "…" },
             { "characters, not bytes", "Café crème brûlée", 12, "Café crème…" },
             { "a cut keeps whole characters", "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7\U0001F1EE\U0001F1F9", 2, "\U0001F1E9\U0001F1EA…" },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetText::excerpt(c.text, c.limit), c.excerpt);
    }
    // A limit of zero has no room even for the ellipsis, so it is refused.
    EXPECT_THROW(WidgetText::excerpt("Buy milk", 0), std::invalid_argument);
}

TEST(WidgetText, Durations)
{
    struct Case {
        std::int64_t minutes;
        char const* text;
    };
    // Minutes after an hour take two digits, and hours do not roll over into days: 1'600 is 26
    // times 60 plus 40.
    for (auto const& c : std::vector<Case> { { -3, "0 min" }, { 0, "0 min" }, { 45, "45 min" }, { 59, "59 min" }, { 60, "1 h 00 min" }, { 65, "1 h 05 min" }, { 1'600, "26 h 40 min" } }) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(WidgetText::duration(c.minutes), c.text);
    }
}

TEST(TextFit, ShrinksToTheWidthDownToTheLeastScale)
{
    struct Case {
        char const* name;
        double width, pointSize, available, scale;
        TextFit::Fit fit;
    };
    // The size shrinks by available over width and is rounded down: 20 times 149 / 200 is 14.9, so
    // 14. It stops at the size times the scale, with the scale held to 0 through 1. The flag is
    // true when the line is still too wide. With no room at all the size stays at 20.
    for (auto const& c : std::vector<Case> {
             { "shrinks", 200, 20, 150, 0.5, { 15, false } },
             { "least allowed", 200, 20, 50, 0.5, { 10, true } },
             { "fits as it is", 200, 20, 250, 0.5, { 20, false } },
             { "exactly fits", 200, 20, 200, 0.5, { 20, false } },
             { "whole points, rounded down", 200, 20, 149, 0.5, { 14, false } },
             { "scale above one", 200, 20, 150, 3, { 20, true } },
             { "scale below zero", 200, 20, 5, -1, { 0, false } },
             { "no room at all", 200, 20, 0, 0.5, { 20, true } },
             { "empty line", 0, 20, 0, 0.5, { 20, false } },
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextFit::fit(c.width, c.pointSize, c.available, c.scale), c.fit);
    }
}
