/*
 * Pins the JSON form of the lid animation setting in both directions. Encoding writes one key,
 * while decoding also understands a boolean `dim`. A field that cannot be read falls back to a
 * default, but a document that is not an object fails to decode.
 */
#include "TavraKit/LidAnimation.hpp"

#include "Platform/Json.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

#include <array>

using namespace tavras;

TEST(LidAnimationSettings, WritesOnlyTheCurrentKey)
{
    EXPECT_EQ(platform::encodeJson(LidAnimationSettings {}), R"({"lidAnimation":"off"})");
    EXPECT_EQ(platform::encodeJson(LidAnimationSettings { LidAnimation::fold }), R"({"lidAnimation":"fold"})");
    EXPECT_EQ((platform::allCases<LidAnimation>()), (std::array { LidAnimation::off, LidAnimation::fold, LidAnimation::dim }));
}

TEST(LidAnimationSettings, ReadingFallsBackToTheFormerDimKeyThenOff)
{
    struct Case {
        char const* json;
        LidAnimation expected;
    };
    // A readable `lidAnimation` wins, so "dim" beside `dim: false` still gives dim. An unknown,
    // null or wrongly typed value counts as absent and `dim` decides; only a real true counts
    // there, so 1 and "yes" end at off.
    for (auto const& c : std::vector<Case> {
             { R"({"lidAnimation":"fold"})", LidAnimation::fold },
             { R"({"lidAnimation":"dim","dim":false})", LidAnimation::dim },
             { R"({"dim":true})", LidAnimation::dim },
             { R"({"dim":false})", LidAnimation::off },
             { R"({})", LidAnimation::off },
             { R"({"lidAnimation":"spin"})", LidAnimation::off },
             { R"({"lidAnimation":"spin","dim":true})", LidAnimation::dim },
             { R"({"lidAnimation":null,"dim":true})", LidAnimation::dim },
             { R"({"lidAnimation":3,"dim":"yes"})", LidAnimation::off },
             { R"({"dim":1})", LidAnimation::off },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(platform::decodeJson<LidAnimationSettings>(c.json).animation, c.expected);
    }
    test::expectDecodingFailure<LidAnimationSettings>("[]");
    test::expectDecodingFailure<LidAnimationSettings>(R"("fold")");
}
