/*
 * Checks how an EffectLayer, a kind with an intensity, goes to and from JSON and what makes two
 * layers the same. Decoding the layer directly throws on bad input, while SavedEffect turns that
 * failure into an empty value. A saved list therefore keeps its readable entries when one of them
 * cannot be decoded.
 */
#include "TavraKit/EffectLayer.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

using namespace tavras;

TEST(EffectLayer, CodesStrictly)
{
    EffectLayer const snow { EffectKind::snow, 0.45 };
    EXPECT_EQ(platform::encodeJson(snow), R"({"kind":"snow","intensity":0.45})");
    EXPECT_EQ(platform::decodeJson<EffectLayer>(R"({"kind":"snow","intensity":0.45,"extra":1})"), snow);
    // Decoding does not limit the intensity: 1.7 comes back as it was stored.
    EXPECT_EQ(platform::decodeJson<EffectLayer>(R"({"kind":"clouds","intensity":1.7})").intensity, 1.7);

    // Kinds are case-sensitive, and a missing or mistyped field is an error rather than a default.
    for (auto const* json : { R"({"kind":"Snow","intensity":0.5})", R"({"kind":"rain"})", R"({"kind":"rain","intensity":"high"})", R"("rain")", "null" }) {
        SCOPED_TRACE(json);
        EXPECT_THROW(platform::decodeJson<EffectLayer>(json), platform::DecodingError);
        EXPECT_EQ(platform::decodeJson<SavedEffect>(json).value, std::nullopt);
    }
    auto const saved = presentValues(platform::decodeJson<std::vector<SavedEffect>>(R"([{"kind":"fog","intensity":0.2},{"kind":"aurora","intensity":1},{"kind":"rain","intensity":0.5}])"));
    EXPECT_EQ(saved, (std::vector<EffectLayer> { { EffectKind::fog, 0.2 }, { EffectKind::rain, 0.5 } }));
}

TEST(EffectLayer, KindsAndIdentity)
{
    auto const all = platform::allCases<EffectKind>();
    EXPECT_EQ(all.size(), 13u);
    EXPECT_EQ(all.front(), EffectKind::snow);
    EXPECT_EQ(all.back(), EffectKind::clouds);
    EXPECT_EQ(platform::fromRawValue<EffectKind>("shootingStars"), EffectKind::shootingStars);
    EXPECT_EQ(platform::fromRawValue<EffectKind>("Rain"), std::nullopt);
    EXPECT_EQ((EffectLayer { EffectKind::rain, 0.5 }), (EffectLayer { EffectKind::rain, 0.5 }));
    EXPECT_NE((EffectLayer { EffectKind::rain, 0.5 }), (EffectLayer { EffectKind::fog, 0.5 }));
    // The id leaves out the intensity, so changing 0.1 to 0.9 keeps a layer's identity.
    EXPECT_EQ((EffectLayer { EffectKind::rain, 0.1 }.id()), (EffectLayer { EffectKind::rain, 0.9 }.id()));
}
