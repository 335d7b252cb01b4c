#include "Platform/Regex.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tavras::platform;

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
        EXPECT_EQ(firstMatch(c.pattern, c.text), c.match);
    }
    EXPECT_THROW(firstMatch("(", "x"), std::invalid_argument);
}
