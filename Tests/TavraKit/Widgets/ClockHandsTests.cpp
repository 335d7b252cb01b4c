/*
 * Checks the clock hands worked out for a moment in a zone, and the fixed texts and symbols of
 * widget actions. The two tests share nothing but the file.
 */
#include "TavraKit/Widgets/ClockHands.hpp"
#include "TavraKit/Widgets/WidgetAction.hpp"

#include "Platform/Calendar.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(ClockHands, PositionsAndNight)
{
    // Cases are fixed as UTC moments, so a case with another zone exercises the conversion inside
    // the code under test.
    auto const utc = [](int hour, int minute, int second = 0) { return platform::Calendar::gregorian("UTC").date({ 2026, 7, 1, hour, minute, second, {} }); };
    struct Case {
        platform::Date date;
        std::string zone;
        ClockHands hands;
    };
    // The hour hand is the hour modulo 12 plus the minutes as a fraction, with seconds ignored:
    // 15:30:45 gives 3.5. Night lasts from 20:00 until just before 6:00, hence the rows on both
    // sides of each limit. For Kolkata, 14:45 UTC plus 5:30 is 20:15, so the hand stands at 8.25
    // and it is night.
    Case const cases[] = {
        { utc(0, 0), "UTC", { 0, 0, true } },
        { utc(12, 30), "UTC", { 0.5, 30, false } },
        { utc(5, 59, 59), "UTC", { 5 + 59 / 60.0, 59, true } },
        { utc(6, 0), "UTC", { 6, 0, false } },
        { utc(19, 59), "UTC", { 7 + 59 / 60.0, 59, false } },
        { utc(20, 0), "UTC", { 8, 0, true } },
        { utc(15, 30, 45), "UTC", { 3.5, 30, false } },
        // 23:45 in Tokyo is 14:45 UTC.
        { utc(14, 45, 30), "Asia/Tokyo", { 11.75, 45, true } },
        { utc(14, 45), "Asia/Kolkata", { 8 + 15 / 60.0, 15, true } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.zone + " " + std::to_string(c.date.secondsSinceReferenceDate));
        auto const hands = ClockHands::at(c.date, c.zone);
        EXPECT_DOUBLE_EQ(hands.hour, c.hands.hour);
        EXPECT_EQ(hands.minute, c.hands.minute);
        EXPECT_EQ(hands.isNight, c.hands.isNight);
    }
}

TEST(WidgetAction, RawValuesTitlesAndSymbols)
{
    EXPECT_EQ(platform::fromRawValue<WidgetAction>("resumeFocus"), WidgetAction::resumeFocus);
    // Raw values are matched with their exact case.
    EXPECT_EQ(platform::fromRawValue<WidgetAction>("ResumeFocus"), std::nullopt);
    EXPECT_EQ(symbol(WidgetAction::resumeFocus), symbol(WidgetAction::startFocus));
    EXPECT_EQ(symbol(WidgetAction::addCountdown), "plus");
    EXPECT_EQ(symbol(WidgetAction::addCities), "plus");
    EXPECT_EQ(title(WidgetAction::setUpWeather), "Set Up Weather");
    EXPECT_EQ(symbol(WidgetAction::setUpWeather), "location.fill");
    EXPECT_EQ(title(WidgetAction::writeNote), "Write");
}
