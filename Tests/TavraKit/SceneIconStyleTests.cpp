/*
 * Checks the icon and trash styles that a scene stores. Each pairs a choice with a custom style,
 * and the custom style is kept even while a preset is chosen. For icons, style() resolves the pair
 * to the style to draw. Decoding is strict about the choice and lenient about the custom style.
 */
#include "TavraKit/SceneIconStyle.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/SceneTrashStyle.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using Base = IconStyle::Base;

TEST(SceneIconStyle, StyleIsThePresetOrTheCustomStyleAsDrawn)
{
    auto const ink = IconStyle::make(Base::ink, IconStyle::defaultTint, 0.7);
    auto const tinted = IconStyle::make(Base::original, { 1, 2, 3, 255 }, 0.4);
    EXPECT_EQ((SceneIconStyle { IconStyleChoice::glass, tinted }).style(), preset(IconStyleChoice::glass));
    // The ink base is resolved without its tint: the 0.7 given to make does not appear in the
    // result. On the original base the tint counts, so the next style comes back unchanged.
    EXPECT_EQ((SceneIconStyle { IconStyleChoice::custom, ink }).style(), IconStyle { .base = Base::ink });
    EXPECT_EQ((SceneIconStyle { IconStyleChoice::custom, tinted }).style(), tinted);
    EXPECT_EQ((SceneIconStyle { IconStyleChoice::original, ink }).style(), IconStyle::original);
    // Neon does not draw the custom style, but equality still compares it, so an edit to the
    // stored custom style counts as a change.
    EXPECT_NE((SceneIconStyle { IconStyleChoice::neon, IconStyle { .brightness = 0.1 } }), (SceneIconStyle { IconStyleChoice::neon, IconStyle { .brightness = 0.2 } }));
}

TEST(SceneIconStyle, ChoiceIsRequiredCustomIsLenient)
{
    struct Case {
        char const* json;
        SceneIconStyle expected;
    };
    // A custom style that is missing, null or of the wrong type becomes the original one. Inside a
    // valid one, numbers are clamped, so a saturation of 9 becomes 2.
    for (auto const& c : std::vector<Case> {
             { R"({"choice":"midnight"})", { IconStyleChoice::midnight, IconStyle::original } },
             { R"({"choice":"glass","custom":3})", { IconStyleChoice::glass, IconStyle::original } },
             { R"({"choice":"glass","custom":null})", { IconStyleChoice::glass, IconStyle::original } },
             { R"({"choice":"custom","custom":{"base":"neon","saturation":9}})", { IconStyleChoice::custom, { .base = Base::neon, .saturation = 2 } } },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::decodeJson<SceneIconStyle>(c.json), c.expected);
    }
    // Without a readable choice nothing can be resolved, so a missing, null or misspelt one is an
    // error even when a custom style is present.
    test::expectDecodingFailure<SceneIconStyle>(R"({"custom":{}})");
    test::expectDecodingFailure<SceneIconStyle>(R"({"choice":null})");
    test::expectDecodingFailure<SceneIconStyle>(R"({"choice":"Glass"})", "No IconStyleChoice \"Glass\"");
    test::expectDecodingFailure<SceneIconStyle>("[]");
}

TEST(SceneIconStyle, WritesChoiceThenCustom)
{
    SceneIconStyle const style { IconStyleChoice::pastel, { .base = Base::dark } };
    // All custom fields are written, defaults included, in a fixed order, and the tint is coded as
    // hex text.
    EXPECT_EQ(platform::encodeJson(style), R"({"choice":"pastel","custom":{"base":"dark","tint":"#6080E6","tintStrength":0,"transparency":0,"saturation":1,"brightness":0}})");
    EXPECT_EQ(platform::decodeJson<SceneIconStyle>(platform::encodeJson(style)), style);
}

TEST(SceneTrashStyle, Coding)
{
    // The trash reads its custom style by the same rules: 9 is clamped to 2, and a text where an
    // object belongs gives the original style.
    EXPECT_EQ(platform::decodeJson<SceneTrashStyle>(R"({"choice":"pixelBin","custom":{"saturation":9}})"), (SceneTrashStyle { TrashIconChoice::pixelBin, { .saturation = 2 } }));
    EXPECT_EQ(platform::decodeJson<SceneTrashStyle>(R"({"choice":"likeApps","custom":"dark"})"), (SceneTrashStyle { TrashIconChoice::likeApps, IconStyle::original }));
    // "pastel" is a valid choice for icons but not for the trash, whose set of choices is its own.
    test::expectDecodingFailure<SceneTrashStyle>(R"({"choice":"pastel"})", "No TrashIconChoice \"pastel\"");
    test::expectDecodingFailure<SceneTrashStyle>("{}");
    SceneTrashStyle const trash { TrashIconChoice::custom, { .base = Base::ink } };
    EXPECT_EQ(platform::decodeJson<SceneTrashStyle>(platform::encodeJson(trash)), trash);
}
