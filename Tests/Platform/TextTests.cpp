/*
 * Pins the text helpers to exact results: counting and cutting by user-perceived character or
 * UTF-16 unit, trimming, folding, collation, and turning numbers into text and back. Expected
 * values are literals, in single checks or in tables whose loops name the failing row with
 * SCOPED_TRACE. Two tests also hold helpers against each other: sort keys must agree with
 * standardCompare, and the digit scan must agree with a regular expression on random texts. The
 * tests share no state, so their order does not matter.
 */
#include "Platform/Text.hpp"

#include "Platform/Regex.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace tavras::platform;

TEST(Text, CountsAndCutsUserPerceivedCharacters)
{
    EXPECT_EQ(characterCount(""), 0u);
    EXPECT_EQ(characterCount("abc"), 3u);
    EXPECT_EQ(characterCount("\r\n"), 1u);
    // Only CR followed by LF joins into one character. In "\n\r" the two stay apart, so this is a,
    // CR, b, LF, c, LF, CR: seven.
    EXPECT_EQ(characterCount("a\rb\nc\n\r"), 7u);
    EXPECT_EQ(characterCount("x\r\ny\r\n"), 4u);
    EXPECT_EQ(characterCount("🇩🇪🇫🇷"), 2u);
    EXPECT_EQ(characterCount("👍🏽x"), 2u);
    EXPECT_EQ(characterCount("e\u0301"), 1u);
    EXPECT_EQ(prefixCharacters("🇩🇪🇫🇷ab", 1), "🇩🇪");
    // A count past the end gives the whole text.
    EXPECT_EQ(prefixCharacters("ab", 5), "ab");
    EXPECT_EQ(suffixCharacters("abc👍🏽", 2), "c👍🏽");
    EXPECT_EQ(characters("añ").size(), 2u);
    // UTF-16 units: an emoji is two, and a flag four.
    EXPECT_EQ(utf16Length("añ😀🇩🇪"), 8u);
    // "a" and "b" take two units and the emoji units three and four, so a limit of 3 would split
    // its surrogate pair; the cut falls back to 2.
    EXPECT_EQ(prefixUTF16("ab😀c", 3), "ab");
    EXPECT_EQ(prefixUTF16("ab😀c", 4), "ab😀");
    // The cut also keeps whole characters: a flag is two code points of two units each, and a
    // limit of 3 gives nothing rather than half a flag.
    EXPECT_EQ(prefixUTF16("🇩🇪x", 3), "");
    EXPECT_EQ(prefixUTF16("éé", 3), "é");
}

TEST(Text, TrimsWithThePlatformSets)
{
    EXPECT_EQ(trimmed(" \t\u00A0\u2028 hi there \n\r\u0085"), "hi there");
    EXPECT_EQ(trimmedWhitespace(" \tx\u3000 "), "x");
    // Unlike trimmed, this one leaves line breaks, so the final "\n" stays.
    EXPECT_EQ(trimmedWhitespace(" x\n"), "x\n");
    EXPECT_EQ(trimmed("\u200Bx"), "\u200Bx"); // a zero-width space is not white space
    EXPECT_EQ(trimmed("   "), "");
}

TEST(Text, FoldsCaseDiacriticsAndWidth)
{
    EXPECT_EQ(folded("Crème BRÛLÉE"), "creme brulee");
    EXPECT_EQ(folded("ＡＢＣ"), "abc");
    EXPECT_TRUE(equalsIgnoringCase("STRASSE", "strasse"));
    EXPECT_EQ(lowercased("İI"), "i̇i");
    EXPECT_EQ(uppercased("istanbul"), "ISTANBUL");
}

TEST(Text, ComparesNormalisedCodePoints)
{
    EXPECT_EQ(compareTexts("e\u0301", "\u00e9"), std::strong_ordering::equal);
    // Plain code point order puts U+0042 before U+0061; standardCompare orders the same two
    // letters the other way round.
    EXPECT_EQ(compareTexts("B", "a"), std::strong_ordering::less);
}

TEST(Text, NumberTexts)
{
    struct Case {
        double value;
        char const* text;
    };
    // The digits are the shortest that read back as the same double, and a whole number keeps
    // ".0". 1e16 is still written out while 1e20 takes an exponent; on the small side the change
    // falls between 0.0001 and 0.00001.
    for (auto const& c : std::vector<Case> { { 1.0, "1.0" }, { 48.0, "48.0" }, { 2.0 / 7.0, "0.2857142857142857" }, { 1e16, "10000000000000000.0" }, { 1e20, "1e+20" }, { 0.0001, "0.0001" }, { 0.00001, "1e-05" }, { -0.5, "-0.5" } })
        EXPECT_EQ(swiftDescription(c.value), c.text);
    // 0.25 is exact in binary, so this is a true tie, and ties go away from zero. Rounding half to
    // even would give 0.2 here, and 12 for the 12.5 below.
    EXPECT_EQ(fixedText(0.25, 1), "0.3");
    EXPECT_EQ(fixedText(-0.25, 1), "-0.3");
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(fixedText(-0.01, 1), "0.0");
    EXPECT_EQ(fixedText(12.5, 0), "13");
    EXPECT_EQ(format("%.1f%%", 12.345), "12.3%");
}

TEST(Text, CanonicalEqualityLettersNumbersAndWords)
{
    EXPECT_TRUE(tavras::platform::sameText("Caf\u00e9", "Cafe\u0301"));
    EXPECT_FALSE(tavras::platform::sameText("Cafe", "cafe"));
    using W = std::vector<std::string>;
    EXPECT_EQ(tavras::platform::letterNumberWords("Final Cut-Pro"), (W { "Final", "Cut", "Pro" }));
    // Whatever is neither letter nor number separates words, here a hyphenation point, an
    // underscore and punctuation. Letters and digits stay together in "2x".
    EXPECT_EQ(tavras::platform::letterNumberWords("  ré‧sumé_2x!! "), (W { "ré", "sumé", "2x" }));
    // A combining mark belongs to its word and the word comes back unnormalised; a fraction sign
    // counts as a number.
    EXPECT_EQ(tavras::platform::letterNumberWords("Cafe\u0301 ½"), (W { "Cafe\u0301", "½" }));
    EXPECT_EQ(tavras::platform::letterNumberWords("-- .."), W {});
}

TEST(Text, StandardNameOrderAndItsSortKeys)
{
    struct Case {
        char const* a;
        char const* b;
        char const* locale;
        std::strong_ordering order;
    };
    // Runs of digits compare by value, so 2 comes before 10. An empty locale or one that names
    // nothing still has to give an answer.
    Case const cases[] = {
        { "file2", "file10", "en_US", std::strong_ordering::less },
        { "File2", "file10", "en_US", std::strong_ordering::less },
        { "a", "B", "en_US", std::strong_ordering::less },
        // Case only breaks a tie, by code points: "A" (U+0041) before "a".
        { "A", "a", "en_US", std::strong_ordering::less },
        { "e", "\u00e9", "en_US", std::strong_ordering::less },
        { "\u00e9", "f", "en_US", std::strong_ordering::less },
        { "\u00e4", "z", "en_US", std::strong_ordering::less },
        { "\u00e4", "z", "sv_SE", std::strong_ordering::greater },
        { "\u00e4", "z", "", std::strong_ordering::less },
        // Canonically equal texts are equal.
        { "e\u0301", "\u00e9", "en_US", std::strong_ordering::equal },
        { "", "a", "en_US", std::strong_ordering::less },
        { "x", "x", "not a locale", std::strong_ordering::equal },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " / " + c.locale);
        EXPECT_EQ(standardCompare(c.a, c.b, c.locale), c.order);
        // Comparing 0 with an ordering turns it round, less into greater, so swapping the
        // arguments must mirror the result.
        EXPECT_EQ(standardCompare(c.b, c.a, c.locale), 0 <=> c.order);
        // The keys order as the collation does; ties are left to compareTexts.
        auto const keys = standardSortKey(c.a, c.locale).compare(standardSortKey(c.b, c.locale)) <=> 0;
        // Equal keys do not prove equal texts. Whoever sorts by key has to fall back on
        // compareTexts, as here, to get the order of standardCompare.
        auto const tie = keys == 0 ? compareTexts(c.a, c.b) : keys;
        EXPECT_EQ(tie, c.order);
    }
}

TEST(Text, RepairedUTF8ReplacesEachIllFormedSequence)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    // U+FFFD in UTF-8.
    std::string const replacement = "\xef\xbf\xbd";
    // A cut-off sequence such as E2 82 gives one replacement, not one for each byte, and a zero
    // byte passes through. The literals are split because a hex escape would otherwise take in a
    // following "b".
    for (auto const& c : std::vector<Case> {
             { "plain \xc3\xa9", "plain \xc3\xa9" },
             { "a\xff" "b", "a" + replacement + "b" },
             { "\xe2\x82" "x", replacement + "x" },
             { "end\xc3", "end" + replacement },
             { std::string("\0z", 2), std::string("\0z", 2) },
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(repairedUTF8(c.bytes), c.text);
    }
}

TEST(Text, DoublesAsSwiftReadsThem)
{
    struct Case {
        char const* text;
        std::optional<double> value;
    };
    double const inf = std::numeric_limits<double>::infinity();
    // The whole text must be a number: spaces at either end, a decimal comma or a bare sign give
    // nothing. Values out of range are still read, as infinity or zero.
    Case const cases[] = {
        { "16", 16 }, { "-1.5", -1.5 }, { "+2", 2 }, { "1e3", 1000 }, { ".5", 0.5 }, { "5.", 5 }, { "0x10", 16 }, { "inf", inf },
        { "-Infinity", -inf }, { "1e400", inf }, { "1e-400", 0 }, { "", std::nullopt }, { " 1", std::nullopt }, { "1 ", std::nullopt },
        { "+-1", std::nullopt }, { "1,5", std::nullopt }, { "x", std::nullopt }, { "-", std::nullopt }, { "0x", std::nullopt },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(doubleFromText(c.text), c.value);
    }
    // NaN is unequal to itself, so it cannot stand in the table.
    EXPECT_TRUE(std::isnan(*doubleFromText("nan")));
}

TEST(Text, Split)
{
    using Pieces = std::vector<std::string_view>;
    EXPECT_EQ(split("a - b - c", " - "), (Pieces { "a", "b", "c" }));
    // Three separators give four pieces, empty ones included. Likewise an empty text is one empty
    // piece, and an empty separator splits nothing.
    EXPECT_EQ(split("\x1e" "a\x1e\x1e", "\x1e"), (Pieces { "", "a", "", "" }));
    EXPECT_EQ(split("", ","), (Pieces { "" }));
    EXPECT_EQ(split("abc", ""), (Pieces { "abc" }));
}

TEST(Text, Int64FromText)
{
    EXPECT_EQ(int64FromText("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(int64FromText("-9223372036854775808"), INT64_MIN);
    // One past the largest value gives nothing; it is neither wrapped nor clamped.
    EXPECT_EQ(int64FromText("9223372036854775808"), std::nullopt);
    EXPECT_EQ(int64FromText("+12"), 12);
    for (auto const* bad : { "", "+", "-", " 1", "1 ", "1.0", "0x1", "--1" })
        EXPECT_EQ(int64FromText(bad), std::nullopt) << bad;
    EXPECT_EQ(int32FromText("2147483648"), std::nullopt);
    EXPECT_EQ(int32FromText("-2147483648"), INT32_MIN);
    EXPECT_TRUE(isNumber("\u0663"));
    EXPECT_TRUE(isNumber("\u00bd"));
    EXPECT_FALSE(isNumber("a"));
    EXPECT_FALSE(isNumber(""));
}

TEST(Text, FoldingEdgeForms)
{
    using tavras::platform::folded;
    // Half-width kana fold to their full forms; the voiced mark stays a separate mark.
    EXPECT_EQ(folded("ｶﾞ"), "カ\u3099");
    EXPECT_EQ(folded("Ａｂｃ１"), "abc1");
    EXPECT_EQ(folded("ÅNGSTRÖM Straße"), "angstrom strasse");
    EXPECT_EQ(folded("Cafe\u0301"), "cafe");
    // The ligature opens into two letters but the fraction stays whole, so folding is not a full
    // compatibility decomposition.
    EXPECT_EQ(folded("ﬁ½"), "fi½");
    // The last letter folds to the ordinary sigma, not the word-final form, so a match does not
    // depend on its place in the word.
    EXPECT_EQ(folded("ΣΊΣΥΦΟΣ"), "σισυφοσ");
    EXPECT_EQ(folded("e\u0308\u0323"), "e");
}

// The scans that stand in for "$" and "\d+" where a search would give up on
// a long run of digits: on random texts they decide as the pattern does.
TEST(Text, FinalLineBreaksAndDecimalDigitsAsThePatternsReadThem)
{
    Regex const pattern(R"(^\d+$)");
    // Digits of other scripts match \d, while a fraction and a Roman numeral do not. The loose
    // bytes make ill-formed text, though C2 followed by 85 happens to form U+0085, a line break.
    std::vector<std::string> const pieces { "1", "23", "\u0663", "\uFF11", "\u00BD", "\u2163", "x", " ", "\n", "\r\n", "\r", "\v", "\f", "\u0085", "\u2028",
        "\u2029", "\xC2", "\x85", "\xE2\x80", "\xF0\x9F\x98" };
    // The fixed seed makes each run try the same texts.
    std::mt19937 random(75);
    int digits = 0;
    for (int i = 0; i < 20'000; ++i) {
        std::string text;
        for (auto length = random() % 6; length > 0; --length)
            text += pieces[random() % pieces.size()];
        SCOPED_TRACE(text);
        bool const matches = pattern.firstMatch(text).has_value();
        // Lengths start at 0, so the empty text comes up too; isAllDecimalDigits must refuse it,
        // since \d+ needs a digit.
        ASSERT_EQ(isAllDecimalDigits(withoutFinalLineBreak(text)), matches);
        digits += matches;
    }
    // Without enough matching texts, the loop could pass by comparing false with false.
    EXPECT_GT(digits, 1000);
    EXPECT_EQ(withoutFinalLineBreak("a\n\r\n"), "a\n");
    // LF CR is two breaks, and only the last one goes; CR LF above goes as one.
    EXPECT_EQ(withoutFinalLineBreak("a\n\r"), "a\n");
}
