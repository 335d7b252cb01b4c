#include "Platform/Regex.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavras::platform;

namespace {

std::vector<TextMatch> wholeMatches(Regex const& regex, std::string_view text)
{
    std::vector<TextMatch> result;
    for (auto const& match : regex.matches(text))
        result.push_back(match.whole);
    return result;
}

}

TEST(Regex, FindsTheFirstMatchAsByteOffsets)
{
    struct Case {
        char const* pattern;
        char const* text;
        std::optional<TextMatch> match;
    };
    for (auto const& c : std::vector<Case> {
             { R"( \(mine( \d+)?\)$)", "Cabin (mine 2)", TextMatch { 5, 14 } },
             { R"( \(mine( \d+)?\)$)", "Cabin(mine)", std::nullopt },
             // Offsets count UTF-8 bytes, not UTF-16 units.
             { R"(\p{L}+$)", "\u00e9t\u00e9 \U0001F600 caf\u00e9", TextMatch { 11, 16 } },
             { "(?<=a)b", "abab", TextMatch { 1, 2 } },
             // "$" also matches before a line break that ends the text.
             { "x$", "ax\n", TextMatch { 1, 2 } },
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Regex(c.pattern).firstMatch(c.text), c.match);
    }
    EXPECT_THROW(Regex("("), std::invalid_argument);
}

TEST(Regex, FindsEveryMatchAndReplacesThem)
{
    Regex const digits(R"(\d+)");
    EXPECT_EQ(wholeMatches(digits, "a1 \u00e9 22 x333"), (std::vector<TextMatch> { { 1, 2 }, { 6, 8 }, { 10, 13 } }));
    EXPECT_TRUE(digits.matches("none").empty());
    EXPECT_EQ(digits.replacingMatches("a1 \u00e9 22 x333", "#"), "a# \u00e9 # x#");
    EXPECT_EQ(digits.replacingMatches("1-22", [](std::string_view m) { return "<" + std::string(m) + ">"; }), "<1>-<22>");
    // Template signs in the replacement are taken literally.
    EXPECT_EQ(digits.replacingMatches("7", "$0\\"), "$0\\");
    EXPECT_EQ(digits.replacingMatches("", "#"), "");
    // Ill-formed bytes come back as the replacement character.
    EXPECT_EQ(digits.replacingMatches("\xff" "1", "#"), "\uFFFD#");

    EXPECT_EQ(Regex("ann", { .caseInsensitive = true }).replacingMatches("Ann ANN anne", "x"), "x x xe");
    EXPECT_EQ(Regex("ann").replacingMatches("Ann ANN ann", "x"), "Ann ANN x");
}

TEST(Regex, GivesGroupsAndFillsTemplatesFromThem)
{
    Regex const pair(R"((\w+)=(\d+)?)");
    EXPECT_EQ(pair.matches("\u00e9a=1 b="), (std::vector<RegexMatch> {
                                                  { { 0, 5 }, { TextMatch { 0, 3 }, TextMatch { 4, 5 } } },
                                                  { { 6, 8 }, { TextMatch { 6, 7 }, std::nullopt } },
                                              }));
    EXPECT_EQ(pair.replacingMatchesWithTemplate("a=1 b=", "$2:$1 [$0] \\$1 $9"), "1:a [a=1] $1  :b [b=] $1 ");
    // Unlike the literal form, the template form leaves ill-formed bytes
    // between matches as they were.
    EXPECT_EQ(pair.replacingMatchesWithTemplate("\xff" "a=1", "<$1>"), "\xff" "<a>");
    EXPECT_EQ(pair.replacingMatchesWithTemplate("none", "$1"), "none");
}

TEST(Regex, EscapedPatternsMatchOnlyThemselves)
{
    for (std::string const text : { "a.b*c?", "(x)[y]{z}", "^$|\\/+", "/Users/o'neil (old)", "C++ ]-#", "\u00e9t\u00e9" }) {
        SCOPED_TRACE(text);
        auto const pattern = Regex::escapedPattern(text);
        EXPECT_EQ(wholeMatches(Regex(pattern), "<" + text + ">"), (std::vector<TextMatch> { { 1, 1 + text.size() } }));
    }
    EXPECT_EQ(Regex::escapedPattern("a.b/c"), "a\\.b\\/c");
    EXPECT_FALSE(Regex(Regex::escapedPattern("a.c")).firstMatch("abc"));
}

// ICU's matcher keeps a backtracking entry for each character of "\s+" and
// gives up on a run of a million. A search never passes off what it found
// before that as everything.
TEST(Regex, AnEngineThatGivesUpThrowsInsteadOfAShortenedResult)
{
    Regex const whiteSpace(R"(\s+)");
    auto const text = "a b" + std::string(1'000'000, ' ') + "c d";
    EXPECT_THROW(whiteSpace.matches(text), RegexSearchError);
    EXPECT_THROW(whiteSpace.replacingMatches(text, " "), RegexSearchError);
    EXPECT_THROW(whiteSpace.replacingMatchesWithTemplate(text, " "), RegexSearchError);
    EXPECT_THROW(whiteSpace.firstMatch(text.substr(2)), RegexSearchError);

    std::vector<TextMatch> handedOver;
    try {
        whiteSpace.forEachMatch(text, [&](RegexMatch const& match) { handedOver.push_back(match.whole); });
        ADD_FAILURE() << "no error";
    } catch (RegexSearchError const& error) {
        EXPECT_STREQ(error.what(), "The regular expression search gave up (U_REGEX_STACK_OVERFLOW)");
    }
    EXPECT_EQ(handedOver, (std::vector<TextMatch> { { 1, 2 } }));
    // The same run in brackets is a loop ICU steps back through in place.
    EXPECT_EQ(Regex(R"([\s]+)").replacingMatches(text, " "), "a b c d");
}
