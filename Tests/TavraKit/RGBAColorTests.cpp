/*
 * Checks an RGBA colour with 8-bit channels: parsing from hex text, printing, changing alpha,
 * mixing, and JSON coding. JSON uses the same hex text, so the parsing rules of fromHex also
 * decide what decodes. Printing is canonical, so different spellings of one colour come out alike.
 */
#include "TavraKit/RGBAColor.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(RGBAColor, ParsesSixAndEightDigitTexts)
{
    struct Case {
        char const* text;
        RGBAColor color;
        char const* printed;
    };
    // Spaces and tabs around the text are dropped, "#" is optional and case does not matter.
    // Output is upper case with "#", and the alpha pair is left out when it is 255, so "#FF8800FF"
    // prints as "#FF8800".
    for (auto const& c : std::vector<Case> {
             { "ff8800", { 255, 136, 0, 255 }, "#FF8800" },
             { "#FF8800", { 255, 136, 0, 255 }, "#FF8800" },
             { " \t#Ff8800\t ", { 255, 136, 0, 255 }, "#FF8800" },
             { "#ff880080", { 255, 136, 0, 128 }, "#FF880080" },
             { "#FF8800FF", { 255, 136, 0, 255 }, "#FF8800" },
             { "00000000", { 0, 0, 0, 0 }, "#00000000" },
         }) {
        SCOPED_TRACE(c.text);
        auto color = RGBAColor::fromHex(c.text);
        ASSERT_TRUE(color);
        EXPECT_EQ(*color, c.color);
        EXPECT_EQ(color->hexString(), c.printed);
    }
}

TEST(RGBAColor, RejectsWhatIsNotAColour)
{
    // Newlines are not trimmed, unlike spaces and tabs. "+FF880" has the right length of six, so
    // it shows that a sign is not taken as part of a number.
    for (auto const* text : { "", "#FFF", "#FFFF", "##FF8800", "FF88G0", "+FF880", "#FF8800\n", "\n#FF8800", "0xFF8800", "red", "#FF 8800" })
        EXPECT_EQ(RGBAColor::fromHex(text), std::nullopt) << text;
}

TEST(RGBAColor, NamedValuesAndAlpha)
{
    EXPECT_EQ(RGBAColor::clear.hexString(), "#00000000");
    EXPECT_EQ(RGBAColor::white.hexString(), "#FFFFFF");
    EXPECT_EQ(RGBAColor::white.withAlpha(0).hexString(), "#FFFFFF00");
}

TEST(RGBAColor, MixesTowardsTheOtherColour)
{
    RGBAColor const black { 0, 0, 0, 255 };
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(RGBAColor::white.mixed(black, 0.5), (RGBAColor { 128, 128, 128, 255 }));
    // Fractions outside 0 to 1 are clamped: -3 acts as 0 and 7 as 1.
    EXPECT_EQ(RGBAColor::white.mixed(black, -3), RGBAColor::white);
    EXPECT_EQ(RGBAColor::white.mixed(black, 7), black);
    // Alpha mixes like the other channels and does not weight them: 255 * 0.25 = 63.75, rounded to
    // 64 in all four.
    EXPECT_EQ(RGBAColor::clear.mixed(RGBAColor::white, 0.25), (RGBAColor { 64, 64, 64, 64 }));
}

TEST(RGBAColor, CodesAsOneString)
{
    EXPECT_EQ(platform::encodeJson(RGBAColor { 1, 2, 3, 4 }), "\"#01020304\"");
    EXPECT_EQ(platform::decodeJson<RGBAColor>("\" #0a0B0c \""), (RGBAColor { 10, 11, 12, 255 }));
    try {
        platform::decodeJson<RGBAColor>("\" purple\"");
        FAIL();
    } catch (platform::DecodingError const& error) {
        EXPECT_EQ(error.kind(), platform::DecodingErrorKind::dataCorrupted);
        // The message quotes the text as it was given, with its leading space, not the trimmed
        // form.
        EXPECT_STREQ(error.what(), "Invalid colour \" purple\"");
    }
    EXPECT_THROW(platform::decodeJson<RGBAColor>("{\"r\":1}"), platform::DecodingError);
}
