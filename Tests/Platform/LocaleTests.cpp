/*
 * Checks how locale names from several notations become one identifier form, and how the keywords
 * in it then steer calendars and day names. Locale::named and Locale::fromPosix normalise their
 * input, and Calendar::withLocale applies a locale to an existing calendar. Dates are built in a
 * fixed time zone, and the Berlin ones are picked so that a clock change falls inside the interval
 * being measured.
 */
#include "Platform/Calendar.hpp"
#include "Platform/Locale.hpp"
#include "Platform/RelativeDay.hpp"

#include <gtest/gtest.h>

using namespace tavras::platform;

TEST(Locale, ReadsIdentifiersTagsAndPosixSettings)
{
    struct Case {
        std::string input;
        bool posix;
        std::string identifier;
    };
    // Tags and underscore names end up in the same form. In the second case the extension's hc key
    // becomes hours, while fw keeps its name. The POSIX cases drop the encoding after the dot and
    // the modifier after the @ sign, which would otherwise look like keywords.
    Case const cases[] = {
        { "de_CH", false, "de_CH" },
        { "de-CH-u-fw-sun-hc-h12", false, "de_CH@fw=sun;hours=h12" },
        { "zh-Hant-TW", false, "zh_Hant_TW" },
        { "", false, "en_US_POSIX" },
        { "C", true, "en_US_POSIX" },
        { "de_DE.UTF-8", true, "de_DE" },
        { "fr_FR@euro", true, "fr_FR" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ((c.posix ? Locale::fromPosix(c.input) : Locale::named(c.input)).identifier, c.identifier);
    }
    auto const swiss = Locale::named("de-CH-u-ca-buddhist-fw-mon");
    EXPECT_EQ(swiss.language(), "de");
    EXPECT_EQ(swiss.region(), "CH");
    EXPECT_EQ(swiss.script(), std::nullopt);
    // The tag says ca, but the keyword is looked up under calendar. Asking for hours gives nullopt
    // because this tag sets no hour cycle.
    EXPECT_EQ(swiss.keyword("calendar"), "buddhist");
    EXPECT_EQ(swiss.keyword("fw"), "mon");
    EXPECT_EQ(swiss.keyword("hours"), std::nullopt);
}

TEST(Locale, ReplacingTheLanguageKeepsRegionalPreferences)
{
    auto const formats = Locale::named("en-GB-u-fw-sun-hc-h12");
    auto const result = formats.replacingLanguage("zh", "Hant", formats.region());
    // Language and script are replaced, while the week start and hour cycle come along from the
    // old locale. The region is kept only because it is passed in again.
    EXPECT_EQ(result.identifier, "zh_Hant_GB@fw=sun;hours=h12");
    EXPECT_EQ((Language { "zh", "Hant", "TW" }), Language::parse("zh-Hant-TW"));
    // With one subtag after the language, CH has to be read as a region and not as a script.
    EXPECT_EQ((Language { "de", std::nullopt, "CH" }), Language::parse("de_CH"));
    EXPECT_EQ(Language::parse("").code, "");
}

TEST(Locale, RelativeDaysAreCapitalisedNamedWords)
{
    struct Case {
        std::string locale;
        int days;
        std::string text;
    };
    // Positive counts lie in the future and negative ones in the past. In these cases a distance
    // of one day or none gives a word, and larger distances give a phrase with the number.
    Case const cases[] = {
        { "en_US", 0, "Today" },
        { "en_US", 1, "Tomorrow" },
        { "en_US", -1, "Yesterday" },
        { "en_US", 5, "In 5 days" },
        { "en_US", -3, "3 days ago" },
        { "de_DE", 1, "Morgen" },
        { "fr_FR", -1, "Hier" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.locale + " " + std::to_string(c.days));
        EXPECT_EQ(relativeDayText(c.days, Locale::named(c.locale)), c.text);
    }
}

TEST(Calendar, LocaleKeywordsSetFirstWeekdayAndHourCycle)
{
    auto const us = Calendar::gregorian("UTC", "en_US");
    // Weekdays count from Sunday as 1, so Monday is 2. The fw keyword overrides the region's
    // habit: en_US starts on Sunday but becomes 2 with fw=mon.
    EXPECT_EQ(us.firstWeekday(), 1);
    EXPECT_EQ(us.withLocale("en_US@fw=mon").firstWeekday(), 2);
    EXPECT_EQ(us.withLocale("de_DE").firstWeekday(), 2);
    auto const date = Calendar::gregorian("UTC").date({ 2026, 2, 3, 15, 7, 0, {} });
    EXPECT_EQ(us.formatted(date, "HH:mm"), "15:07");
    EXPECT_EQ(us.formatted(date, "h:mm a"), "3:07 PM");
    // In a template, j stands for the hour in the locale's preferred cycle. The hours keyword
    // turns the American 12-hour clock into 15:07, whereas the patterns above fix the cycle
    // themselves.
    EXPECT_EQ(us.withLocale("en_US@hours=h23").localizedText(date, "jmm"), "15:07");
    EXPECT_EQ(us.withLocale("de_DE").localizedText(date, "MMMMyyyy"), "Februar 2026");
}

TEST(Calendar, WeekdaySymbolsIntervalsAndMonthLengths)
{
    auto const us = Calendar::gregorian("Europe/Berlin", "en_US");
    EXPECT_EQ(us.veryShortStandaloneWeekdaySymbols(), (std::vector<std::string> { "S", "M", "T", "W", "T", "F", "S" }));
    // The list starts with Sunday even where the week starts on Monday; otherwise the first German
    // letter would be M.
    EXPECT_EQ(us.withLocale("de_DE").veryShortStandaloneWeekdaySymbols().front(), "S");

    auto const berlin = Calendar::gregorian("Europe/Berlin");
    auto const at = berlin.date({ 2026, 3, 29, 12, 0, 0, {} });
    auto const day = berlin.interval(CalendarUnit::day, at);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->start, berlin.date({ 2026, 3, 29, 0, 0, 0, {} }));
    // Clocks in Berlin go forward on 29 March 2026, so that day has 23 hours. The month holding it
    // is an hour short of 31 full days as well, so adding 86400 per day would miss the next
    // midnight.
    EXPECT_EQ(day->duration, 23 * 3600);
    auto const month = berlin.interval(CalendarUnit::month, at);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->start, berlin.date({ 2026, 3, 1, 0, 0, 0, {} }));
    EXPECT_EQ(month->duration, 31 * 86400 - 3600);
    auto const year = berlin.interval(CalendarUnit::year, at);
    ASSERT_TRUE(year);
    EXPECT_EQ(year->start, berlin.date({ 2026, 1, 1, 0, 0, 0, {} }));
    // Hours are not an interval unit this call handles, and the answer is nullopt.
    EXPECT_EQ(berlin.interval(CalendarUnit::hour, at), std::nullopt);
    EXPECT_EQ(berlin.daysInMonth(berlin.date({ 2024, 2, 10, 0, 0, 0, {} })), 29);
    EXPECT_EQ(berlin.daysInMonth(berlin.date({ 2026, 2, 10, 0, 0, 0, {} })), 28);
}
