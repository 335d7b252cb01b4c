#include "TavraKit/PersonLocale.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using platform::Locale;

TEST(PersonLocale, WordsFollowTheFirstLanguageFormatsTheMachine)
{
    auto const formats = Locale::named("en-GB-u-fw-sun-hc-h12-ms-ussystem");
    struct Case {
        std::vector<std::string> languages;
        std::string identifier;
    };
    Case const cases[] = {
        { {}, formats.identifier },
        { { "" }, formats.identifier },
        { { "de-CH", "fr" }, "de_GB@fw=sun;hours=h12;measure=ussystem" },
        { { "zh-Hant-TW" }, "zh_Hant_GB@fw=sun;hours=h12;measure=ussystem" },
        { { "fr_CA" }, "fr_GB@fw=sun;hours=h12;measure=ussystem" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(PersonLocale::locale(c.languages, formats).identifier, c.identifier);
    }
}

TEST(PersonLocale, CurrentReadsOnlyItsSeam)
{
    PersonLocale::System const system {
        [] { return std::vector<std::string> { "fr-FR" }; },
        [] { return Locale::fromPosix("de_CH.UTF-8"); },
    };
    EXPECT_EQ(PersonLocale::current(system).identifier, "fr_CH");
    EXPECT_EQ(PersonLocale::relativeDay(1, PersonLocale::current(system)), "Demain");
    EXPECT_EQ(PersonLocale::relativeDay(-1, Locale::named("en_US")), "Yesterday");
    EXPECT_EQ(PersonLocale::relativeDay(0, Locale::named("en_US")), "Today");
}
