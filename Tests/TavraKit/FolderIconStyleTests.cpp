/*
 * Checks the stored form of an icon style in both directions. Colours and the emblem are required
 * and must be of the right type, while the picture may be missing. The one leniency is an emblem
 * word that is not known: it reads as none, so the rest of the style survives.
 */
#include "TavraKit/FolderIconStyle.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace tavras;

TEST(FolderIconStyle, ReadsAndWritesWithoutPicture)
{
    auto const json = R"({"color":"#1E3A5A","emblem":"snowflake","emblemColor":"#C9FFE6"})";
    auto const style = platform::decodeJson<FolderIconStyle>(json);
    // Six hex digits carry no alpha, so it is filled in as 255.
    EXPECT_EQ(style, (FolderIconStyle { { 0x1E, 0x3A, 0x5A, 255 }, FolderEmblem::snowflake, { 0xC9, 0xFF, 0xE6, 255 }, std::nullopt }));
    // Comparing the text itself also pins the order of the keys, the upper-case digits and the
    // absence of a picture key.
    EXPECT_EQ(platform::encodeJson(style), json);
}

TEST(FolderIconStyle, PictureIsKeptAsGiven)
{
    FolderIconStyle const style { { 0xC9, 0x8A, 0x2F, 255 }, FolderEmblem::leaf, { 0xFF, 0xF3, 0xC8, 255 }, "" };
    EXPECT_EQ(platform::encodeJson(style), R"({"color":"#C98A2F","emblem":"leaf","emblemColor":"#FFF3C8","picture":""})");
    EXPECT_EQ(platform::decodeJson<FolderIconStyle>(platform::encodeJson(style)), style);
    auto withoutPicture = style;
    withoutPicture.picture.reset();
    // A picture that is set, whatever it holds, is not equal to no picture.
    EXPECT_NE(style, withoutPicture);
    // null counts as no picture, just like a missing key.
    EXPECT_EQ(platform::decodeJson<FolderIconStyle>(R"({"color":"#C98A2F","emblem":"leaf","emblemColor":"#FFF3C8","picture":null})"), withoutPicture);
}

TEST(FolderIconStyle, UnknownEmblemWordsBecomeNone)
{
    // Words are matched by case, so SNOWFLAKE is as unknown as rocket.
    for (auto const* word : { "rocket", "SNOWFLAKE", "" }) {
        SCOPED_TRACE(word);
        auto json = std::string(R"({"color":"#1E3A5A","emblem":")") + word + R"(","emblemColor":"#C9FFE6"})";
        EXPECT_EQ(platform::decodeJson<FolderIconStyle>(json).emblem, FolderEmblem::none);
    }
}

TEST(FolderIconStyle, AnEmblemReadOnItsOwnTakesNoneForAnUnknownWord)
{
    struct Case {
        char const* json;
        std::vector<FolderEmblem> emblems;
    };
    for (auto const& c : std::initializer_list<Case> {
             { R"(["moon","rocket"])", { FolderEmblem::moon, FolderEmblem::none } },
             { R"(["","flame"])", { FolderEmblem::none, FolderEmblem::flame } },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::decodeJson<std::vector<FolderEmblem>>(c.json), c.emblems);
    }
    // The leniency belongs to the emblem type itself, not to the style around it, and so holds in
    // lists too.
    EXPECT_EQ(platform::decodeJson<FolderEmblem>(R"("comet")"), FolderEmblem::none);
    // Only text is forgiven. The number 3 is an error, and the path names its place counted from
    // zero.
    auto const error = test::decodingFailure<std::vector<FolderEmblem>>(R"(["moon",3])");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), platform::DecodingErrorKind::typeMismatch);
    EXPECT_EQ(error->codingPath(), "[1]");
}

TEST(FolderIconStyle, FailsOnMissingOrWrongValues)
{
    // For the emblem, a number, null and a missing key all fail, unlike an unknown word.
    for (auto const* json : {
             R"({"color":"#1E3A5A","emblem":3,"emblemColor":"#C9FFE6"})",
             R"({"color":"#1E3A5A","emblem":null,"emblemColor":"#C9FFE6"})",
             R"({"color":"#1E3A5A","emblemColor":"#C9FFE6"})",
             R"({"color":"#1E3A5A","emblem":"leaf"})",
             R"({"color":"navy","emblem":"leaf","emblemColor":"#C9FFE6"})",
             R"({"color":"#1E3A5A","emblem":"leaf","emblemColor":"#C9FFE6","picture":5})",
         })
        test::expectDecodingFailure<FolderIconStyle>(json);
}
