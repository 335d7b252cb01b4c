/*
 * Checks scene definitions read from a JSON list. Decoding handles the structure and the accent
 * colour, and validate is a separate step that compares the names of the art with a sprite
 * library. A definition that decodes can therefore still fail validation, and the error then names
 * the scene.
 */
#include "TavraKit/SceneDefinition.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/PixelSprite.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

// The defaults form an entry that decodes and validates. A different sparkleFrame names a frame
// that library() lacks, which only validate can notice.
std::string entry(std::string const& id, std::string const& accent, std::string const& sparkleFrame = "sparkle")
{
    return R"({"id": ")" + id + R"(", "name": "Sakura Hills", "accent": ")" + accent + R"(", "pixelArt": {
        "pixelScale": 4, "sky": {"gradient": ["#8FCBF2"], "steps": 18},
        "stars": {"density": 0, "twinkleFraction": 0, "colors": [], "sparkle": {"sprite": "sparkle", "frame": ")"
        + sparkleFrame + R"("}, "concentration": 1, "seed": 1},
        "picture": "sakura-hills.png"}})";
}

// The smallest library that satisfies entry(): one sprite "sparkle" with a single one-pixel frame
// of the same name.
SpriteLibrary library()
{
    return SpriteLibrary({ PixelSprite { "sparkle", 1, 1, {}, { { "sparkle", { "." } } }, {} } });
}

}

TEST(SceneDefinition, DecodesAListAndWritesTheAccentBack)
{
    auto const list = SceneDefinition::decodeList("[" + entry("sakura-hills", "#F7A8C8") + "," + entry("sakura-hills", " f7a8c8 ") + "]");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].accent, (RGBAColor { 247, 168, 200, 255 }));
    // The second accent has spaces, lower case and no "#", but it parses to the same colour, so
    // the two definitions are equal. Writing gives the canonical "#F7A8C8", not the text that was
    // read.
    EXPECT_EQ(list[0], list[1]);
    EXPECT_EQ(platform::toJson(list[0])["accent"], "#F7A8C8");
    EXPECT_EQ(platform::decodeJsonValue<SceneDefinition>(platform::toJson(list[0])), list[0]);
    for (auto const& definition : list)
        EXPECT_NO_THROW(definition.validate(library())) << "ids are not checked for uniqueness";
}

TEST(SceneDefinition, OneBadEntryFailsTheList)
{
    auto withoutAccent = entry("b", "#000000");
    withoutAccent.replace(withoutAccent.find(R"("accent")"), 20, R"("accentX": "#000000")");
    EXPECT_THROW(SceneDefinition::decodeList("[" + entry("a", "#F7A8C8") + "," + withoutAccent + "]"), platform::DecodingError);
    // "#F7A8C" has five digits, neither six nor eight, and that one colour is enough for no list
    // to be returned.
    EXPECT_THROW(SceneDefinition::decodeList("[" + entry("a", "#F7A8C") + "]"), platform::DecodingError);
}

TEST(SceneDefinition, ValidationNamesTheScene)
{
    // The unknown frame "big" passes decoding without an error, so the failure below can only come
    // from validate.
    auto const list = SceneDefinition::decodeList("[" + entry("polar-night", "#3DFFA8", "big") + "]");
    try {
        list[0].validate(library());
        FAIL() << "validated";
    } catch (ContentError const& error) {
        // The error carries the scene id and the problem apart, and what() joins them into one
        // sentence and adds the full stop.
        EXPECT_EQ(error, ContentError::invalidScene("polar-night", "stars.sparkle uses missing art sparkle/big"));
        EXPECT_STREQ(error.what(), "Scene \"polar-night\": stars.sparkle uses missing art sparkle/big.");
    }
}
