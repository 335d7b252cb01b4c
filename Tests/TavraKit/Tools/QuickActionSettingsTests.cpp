/*
 * Covers the stored list of quick actions together with the wheel that points at them, and the
 * small tables behind the quick toggles. Actions and wheel are read independently, so damage in
 * one leaves the other usable. Wheel slices refer to actions by id, which is why removing an
 * action must also clear its slices, while removing a layout just edits steps. The last tests turn
 * a keep-awake end time into text, using a fixed calendar, time and locale so the result doesn't
 * depend on the machine.
 */
#include "TavraKit/Tools/QuickActionSettings.hpp"
#include "TavraKit/Tools/QuickToggle.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Target = WheelSlice::Target;
using Kind = QuickStep::Kind;

namespace {

QuickAction action(std::string id, std::vector<QuickStep> steps = {})
{
    return { std::move(id), "A", "bolt.fill", QuickAction::defaultColour, std::move(steps), std::nullopt, true };
}

}

TEST(QuickActionSettings, Reading)
{
    std::string list = "[";
    for (int i = 0; i < 60; ++i)
        list += (i ? "," : "") + std::string(R"({"id":"a)") + std::to_string(i) + R"("})";
    list += "]";
    auto const sixty = platform::decodeJson<QuickActionSettings>(R"({"actions":)" + list + "}");
    // Stops the test here on a wrong size, because back() on an empty vector is undefined.
    ASSERT_EQ(sixty.actions.size(), 50u);
    EXPECT_EQ(sixty.actions.back().id, "a49");

    std::string mixed = "[";
    // Each third entry has no id and is dropped, 20 of 60, and the last one kept is 58. The limit
    // of 50 must come after the dropping: cutting to 50 first would lose 16 of those and leave 34
    // instead of 40.
    for (int i = 0; i < 60; ++i)
        mixed += (i ? "," : "") + (i % 3 == 2 ? std::string(R"({"name":"no id"})") : R"({"id":"a)" + std::to_string(i) + R"("})");
    mixed += "]";
    auto const forty = platform::decodeJson<QuickActionSettings>(R"({"actions":)" + mixed + "}");
    ASSERT_EQ(forty.actions.size(), 40u);
    EXPECT_EQ(forty.actions.back().id, "a58");

    EXPECT_EQ(platform::decodeJson<QuickActionSettings>(R"({"actions":[{"id":"x"}]})").wheel, WheelSettings {});
    EXPECT_EQ(platform::decodeJson<QuickActionSettings>(R"({"wheel":[1]})"), QuickActionSettings {});
    // A wrong type for the actions doesn't stop the wheel from being read.
    EXPECT_EQ(platform::decodeJson<QuickActionSettings>(R"({"actions":3,"wheel":{"enabled":true}})").wheel.enabled, true);
    test::expectDecodingFailure<QuickActionSettings>("[]");

    QuickActionSettings s;
    s.actions = { action("x", { QuickStep::wait(1) }) };
    s.wheel.slices = { { "s", Target::quickAction("x"), "bolt", std::nullopt } };
    auto const json = platform::encodeJson(s);
    EXPECT_EQ(json.substr(0, 12), R"({"actions":[)");
    EXPECT_NE(json.find(R"(],"wheel":{"enabled":false)"), std::string::npos);
    EXPECT_EQ(platform::decodeJson<QuickActionSettings>(json), s);
}

TEST(QuickActionSettings, RemovingActionsAndLayoutSteps)
{
    QuickActionSettings s;
    // Two actions share an id on purpose: a lookup returns the first, while a removal takes out
    // both.
    s.actions = {
        action("dup", { QuickStep::withText(Kind::applyLayout, "L1"), QuickStep::wait(1), QuickStep::withText(Kind::applyLayout, "L2") }),
        action("other", { QuickStep::withText(Kind::applyLayout, "L1") }),
        action("dup"),
    };
    s.wheel.slices = {
        { "1", Target::quickAction("dup"), "x", std::nullopt },
        { "2", Target::shortcut("dup"), "x", std::nullopt },
        { "3", Target::quickAction("other"), "x", std::nullopt },
        { "4", Target::quickAction("dup"), "x", std::nullopt },
    };
    EXPECT_EQ(s.action("dup"), s.actions[0]);
    EXPECT_EQ(s.action("nope"), std::nullopt);

    // Works on a copy, since the removal of whole actions further down needs the untouched
    // original.
    auto removedSteps = s;
    removedSteps.removeSteps("L1");
    EXPECT_EQ(removedSteps.actions[0].steps, (std::vector { QuickStep::wait(1), QuickStep::withText(Kind::applyLayout, "L2") }));
    // An action that loses its last step stays in the list, and the slices pointing at it stay
    // too.
    EXPECT_TRUE(removedSteps.actions[1].steps.empty());
    EXPECT_EQ(removedSteps.actions.size(), 3u);
    EXPECT_EQ(removedSteps.wheel, s.wheel);

    s.remove("dup");
    ASSERT_EQ(s.actions.size(), 1u);
    EXPECT_EQ(s.actions[0].id, "other");
    ASSERT_EQ(s.wheel.slices.size(), 2u);
    // Slice 2 holds the same text "dup" but as the name of a shortcut, so it isn't a reference to
    // the removed action. The kind of target has to be compared along with its text.
    EXPECT_EQ(s.wheel.slices[0].id, "2");
    EXPECT_EQ(s.wheel.slices[1].id, "3");
    auto const before = s;
    s.remove("nope");
    s.removeSteps("nope");
    EXPECT_EQ(s, before);
}

TEST(QuickToggle, TablesAndLengths)
{
    EXPECT_EQ(platform::allCases<QuickToggle>(), (std::array { QuickToggle::keepAwake, QuickToggle::hideDesktopIcons, QuickToggle::soundOutput }));
    EXPECT_EQ(platform::encodeJson(QuickToggle::hideDesktopIcons), "\"hideDesktopIcons\"");
    test::expectDecodingFailure<QuickToggle>("\"nightLight\"");
    EXPECT_EQ(title(QuickToggle::keepAwake), "Keep awake");
    EXPECT_EQ(detail(QuickToggle::keepAwake), "Keeps the Mac and its display from sleeping.");
    EXPECT_EQ(detail(QuickToggle::soundOutput), std::nullopt);
    EXPECT_EQ(symbol(QuickToggle::soundOutput), "speaker.wave.2");

    EXPECT_EQ(KeepAwakeLengths::fromRawValue(30), std::nullopt);
    // The raw value is the number of minutes, and 0 stands for no end. Converting back to minutes
    // gives nothing rather than 0, so a caller can't mistake it for a timer that has already run
    // out.
    EXPECT_EQ(KeepAwakeLengths::fromRawValue(0), KeepAwakeLength::untilTurnedOff);
    EXPECT_EQ(KeepAwakeLengths::minutes(KeepAwakeLength::untilTurnedOff), std::nullopt);
    EXPECT_EQ(KeepAwakeLengths::minutes(KeepAwakeLength::twoHours), 120);
    EXPECT_EQ(KeepAwakeLengths::fromRawValue(300), KeepAwakeLength::fiveHours);
    EXPECT_EQ(KeepAwakeLengths::title(KeepAwakeLength::hour), "For 1 Hour");
    EXPECT_EQ(KeepAwakeLengths::title(KeepAwakeLength::quarterHour), "For 15 Minutes");
    EXPECT_EQ(KeepAwakeLengths::allCases.back(), KeepAwakeLength::untilTurnedOff);
}

TEST(QuickToggle, KeepAwakeStatus)
{
    auto const calendar = platform::Calendar::gregorian("Europe/Berlin");
    // 2026-03-10 09:00 in Berlin (UTC+1).
    platform::DateComponents day;
    day.year = 2026;
    day.month = 3;
    day.day = 10;
    day.hour = 9;
    auto const now = calendar.date(day);
    auto const laterToday = calendar.settingTime(21, 5, 0, now);
    auto const tomorrow = calendar.adding(platform::CalendarUnit::day, 1, laterToday);
    // The en_US time format puts a narrow no-break space before PM, and an ordinary space in the
    // expected text would not match.
    std::string const narrow = "\u202F";
    EXPECT_EQ(KeepAwakeLengths::status(std::nullopt, now, calendar, "en_US"), "On until turned off");
    EXPECT_EQ(KeepAwakeLengths::status(laterToday, now, calendar, "en_US"), "On until 9:05" + narrow + "PM");
    // The date appears only when the end falls on another day than now. The order and form of the
    // date and the 12 or 24 hour clock come from the locale, while the words around them stay
    // English.
    EXPECT_EQ(KeepAwakeLengths::status(tomorrow, now, calendar, "en_US"), "On until 3/11/26, 9:05" + narrow + "PM");
    EXPECT_EQ(KeepAwakeLengths::status(tomorrow, now, calendar, "de_DE"), "On until 11.03.26, 21:05");
    // The day is the calendar's: just after midnight in Berlin is another day there.
    auto const pastMidnight = calendar.settingTime(0, 30, 0, tomorrow);
    // Now is 21:05 on the 10th and the end is 00:30 on the 11th in Berlin. In UTC these are 20:05
    // and 23:30 on the same day, so comparing days in UTC would leave out the date.
    EXPECT_EQ(KeepAwakeLengths::status(pastMidnight, laterToday, calendar, "de_DE"), "On until 11.03.26, 00:30");
}
