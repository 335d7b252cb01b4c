/*
 * Checks the four numbers that set up the focus timer: how they are limited, rounded and stored.
 * Decoding keeps whatever whole numbers it finds, even 300 work minutes, and clamped() is the
 * separate step that brings them into range. Code that reads stored settings must therefore clamp
 * them before relying on the limits.
 */
#include "TavraKit/FocusTimerSettings.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(FocusTimerSettings, ClampedToTheTimersRanges)
{
    struct Case {
        FocusTimerSettings stored;
        FocusTimerSettings clamped;
    };
    // Each field is limited on its own: every minimum is 1, and the maximums are 180, 60, 120 and
    // 12.
    for (auto const& c : std::vector<Case> {
             { { 0, 0, 0, 0 }, { 1, 1, 1, 1 } },
             { { 500, 90, 200, 40 }, { 180, 60, 120, 12 } },
             { { -5, 5, 15, 4 }, { 1, 5, 15, 4 } },
             { { 180, 60, 120, 12 }, { 180, 60, 120, 12 } },
         }) {
        SCOPED_TRACE(c.stored.workMinutes);
        EXPECT_EQ(c.stored.clamped(), c.clamped);
    }
    EXPECT_EQ(FocusTimerSettings {}, (FocusTimerSettings { 25, 5, 15, 4 }));
}

TEST(FocusTimerSettings, PageMinutesSnapThenLimit)
{
    struct Case {
        std::int64_t value, lower, upper, step, expected;
    };
    // Snapping counts from zero, not from the lower limit: 27 / 5 = 5.4 rounds to 5 and gives 25.
    // The limits apply afterwards, so 3 becomes 5. A step of 0 skips the snapping, which would
    // otherwise divide by zero.
    for (auto const& c : std::vector<Case> {
             { 27, 5, 120, 5, 25 },
             { 28, 5, 120, 5, 30 },
             { 25, 1, 60, 10, 30 }, // 2.5 goes away from zero
             { -25, -60, 60, 10, -30 },
             { 3, 5, 120, 1, 5 },
             { 3, 1, 120, 0, 3 },
             { 200, 5, 120, 5, 120 },
         }) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FocusTimerSettings::pageMinutes(c.value, c.lower, c.upper, c.step), c.expected);
    }
}

TEST(FocusTimerSettings, JsonKeepsStoredValuesAndNeedsAllFour)
{
    EXPECT_EQ(platform::decodeJson<FocusTimerSettings>(R"({"workMinutes": 30, "breakMinutes": 10, "longBreakMinutes": 20, "sessionsBeforeLongBreak": 3})"), (FocusTimerSettings { 30, 10, 20, 3 }));
    EXPECT_EQ(platform::decodeJson<FocusTimerSettings>(R"({"workMinutes": 300, "breakMinutes": 10, "longBreakMinutes": 20, "sessionsBeforeLongBreak": 3})").workMinutes, 300);
    EXPECT_EQ(platform::encodeJson(FocusTimerSettings {}), R"({"workMinutes":25,"breakMinutes":5,"longBreakMinutes":15,"sessionsBeforeLongBreak":4})");
    // A missing field, a fraction and a number in quotes each fail; the defaults do not fill in.
    test::expectDecodingFailure<FocusTimerSettings>(R"({"workMinutes": 30, "breakMinutes": 10, "sessionsBeforeLongBreak": 3})");
    test::expectDecodingFailure<FocusTimerSettings>(R"({"workMinutes": 30.5, "breakMinutes": 10, "longBreakMinutes": 20, "sessionsBeforeLongBreak": 3})");
    test::expectDecodingFailure<FocusTimerSettings>(R"({"workMinutes": "30", "breakMinutes": 10, "longBreakMinutes": 20, "sessionsBeforeLongBreak": 3})");
}
