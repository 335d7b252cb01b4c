/*
 * Covers building one locale from two sources: the wording follows the person's first preferred
 * language, while region and format settings come from the machine. The sources are passed in as a
 * pair of functions, so most checks need no real settings. The last test uses the live pair, which
 * reads environment variables, and puts them back afterwards.
 */
#include "TavraKit/PersonLocale.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tavras;
using platform::Locale;

TEST(PersonLocale, WordsFollowTheFirstLanguageFormatsTheMachine)
{
    auto const formats = Locale::named("en-GB-u-fw-sun-hc-h12-ms-ussystem");
    struct Case {
        std::vector<std::string> languages;
        std::string identifier;
    };
    // Language and script come from the first entry, region and keywords from the formats: de-CH
    // with GB formats gives de_GB, dropping CH. An empty list or an empty first entry leaves the
    // formats' locale as it is.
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

TEST(PersonLocale, LiveSeamReadsLanguageAndTheFirstFormatSetting)
{
    char const* names[] = { "LANGUAGE", "LC_ALL", "LC_TIME", "LANG" };
    std::vector<std::optional<std::string>> saved;
    // Copied into strings because a later setenv may invalidate the pointer getenv returned;
    // nullopt keeps unset apart from empty.
    for (auto name : names)
        saved.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    struct Case {
        std::vector<std::optional<std::string>> values;
        std::string identifier;
    };
    // Values stand in the order of names. LC_ALL beats LC_TIME, which beats LANG; without LANGUAGE
    // the language comes from that same setting. Empty entries in LANGUAGE are skipped, so
    // "::pt_BR" gives pt.
    Case const cases[] = {
        { { "de_CH:fr", std::nullopt, "fr_FR.UTF-8", "en_US.UTF-8" }, "de_FR" },
        { { std::nullopt, "it_IT.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8" }, "it_IT" },
        { { "::pt_BR", std::nullopt, std::nullopt, "en_GB.UTF-8" }, "pt_GB" },
        { { std::nullopt, std::nullopt, std::nullopt, "C.UTF-8" }, "en_US_POSIX" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.identifier);
        for (std::size_t i = 0; i < 4; ++i) {
            if (c.values[i])
                ::setenv(names[i], c.values[i]->c_str(), 1);
            else
                ::unsetenv(names[i]);
        }
        EXPECT_EQ(PersonLocale::current().identifier, c.identifier);
    }
    // The environment belongs to the whole process, so later tests would see leftovers. The check
    // above is non-fatal, so a mismatch still reaches this loop.
    for (std::size_t i = 0; i < 4; ++i) {
        if (saved[i])
            ::setenv(names[i], saved[i]->c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
}
