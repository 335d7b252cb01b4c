/*
 * Covers reading and writing a decoration as JSON with a style name and a colour. Older style
 * names are still accepted on reading, but writing uses the current name, so stored data moves
 * over once it is saved again. Unknown names, missing keys and malformed values must fail to
 * decode instead of falling back to a default.
 */
#include "TavraKit/NotchDecoration.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Style = NotchDecoration::Style;

TEST(NotchDecoration, ReadsCurrentAndFormerStyleNames)
{
    struct Case {
        char const* stored;
        Style style;
    };
    // Several old names may share one style, as crown and flowerCrown both give fairyLights, so
    // the old name can't be recovered after decoding.
    for (auto const& c : std::vector<Case> {
             { "catFace", Style::catFace },
             { "maple", Style::maple },
             { "catEars", Style::catFace },
             { "sleepingCat", Style::catFace },
             { "owl", Style::face },
             { "batWings", Style::devilHorns },
             { "angelWings", Style::moonMobile },
             { "antlers", Style::icicles },
             { "crown", Style::fairyLights },
             { "flowerCrown", Style::fairyLights },
             { "n2.sakura", Style::sakura },
             { "n2.titaniumRim", Style::titaniumRim },
         }) {
        SCOPED_TRACE(c.stored);
        // The raw literal ends at the first parenthesis followed by a quote, so its text stops
        // just after the quote that opens the style value.
        auto json = std::string(R"({"style":")") + c.stored + R"(","color":"#FF8800"})";
        auto notch = platform::decodeJson<NotchDecoration>(json);
        // Six hex digits leave alpha at 255; 88 in hex is 136.
        EXPECT_EQ(notch, (NotchDecoration { c.style, { 255, 136, 0, 255 } }));
        // Compared as text, so key order, spacing and the upper-case colour without alpha digits
        // are all fixed here.
        EXPECT_EQ(platform::encodeJson(notch), std::string(R"({"style":")") + std::string(platform::rawValue(c.style)) + R"(","color":"#FF8800"})");
    }
}

TEST(NotchDecoration, FailsOnUnknownStyleOrMissingKeys)
{
    test::expectDecodingFailure<NotchDecoration>(R"({"style":"tiara","color":"#FF8800"})", "No Style \"tiara\"");
    // Style names are case-sensitive, unlike a lookup that would accept this as catFace.
    test::expectDecodingFailure<NotchDecoration>(R"({"style":"CatFace","color":"#FF8800"})", "No Style \"CatFace\"");
    test::expectDecodingFailure<NotchDecoration>(R"({"style":"face"})");
    test::expectDecodingFailure<NotchDecoration>(R"({"color":"#FF8800"})");
    test::expectDecodingFailure<NotchDecoration>(R"({"style":"face","color":"pink"})");
    test::expectDecodingFailure<NotchDecoration>(R"({"style":3,"color":"#FF8800"})");
}

TEST(NotchDecoration, EyesAndOfferedStyles)
{
    std::vector<Style> withEyes;
    for (auto style : platform::allCases<Style>()) {
        if (hasEyes(style))
            withEyes.push_back(style);
    }
    EXPECT_EQ(withEyes, (std::vector<Style> { Style::catFace, Style::face }));

    auto const all = platform::allCases<Style>();
    EXPECT_EQ(NotchDecoration::offeredStyles(), std::vector<Style>(all.begin(), all.end()));
    // A new style has to raise this count, and needs adding above if it has eyes.
    EXPECT_EQ(all.size(), 15u);
}
