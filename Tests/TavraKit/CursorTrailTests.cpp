/*
 * Checks how cursor trails and click effects are read from and written to JSON. The two types
 * share many stored words but map them separately, so each word is tried against both. Old words
 * are still read, while writing gives the current one. Sizes and amounts pass through as stored,
 * and a trail decides later whether its amount draws anything.
 */
#include "TavraKit/CursorTrail.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/ClickEffect.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavras;
using TrailKind = CursorTrail::Kind;
using EffectKind = ClickEffect::Kind;

namespace {

std::string trailJSON(std::string_view kind)
{
    // The remaining values are valid, so a decoding failure can come only from the kind.
    return R"({"kind":")" + std::string(kind) + R"(","color":"#FFFFFF","size":1,"amount":0.5})";
}

std::string effectJSON(std::string_view kind)
{
    return R"({"kind":")" + std::string(kind) + R"(","color":"#FFFFFF","size":1})";
}

}

TEST(CursorTrail, KindsReadCurrentWordsBeforeRetiredOnes)
{
    struct Case {
        char const* stored;
        std::optional<TrailKind> trail;
        std::optional<EffectKind> effect;
    };
    // An empty expectation means that type must refuse the word. The same word can be current for
    // one type and old for the other: stars is an effect but reads as glitter for a trail, and
    // glitter the other way round. Stars with a capital fails for both, since case matters.
    for (auto const& c : std::vector<Case> {
             { "fireflies", TrailKind::glitter, std::nullopt },
             { "stars", TrailKind::glitter, EffectKind::stars },
             { "glitter", TrailKind::glitter, EffectKind::stars },
             { "sakura", TrailKind::sakura, EffectKind::confetti },
             { "hearts", TrailKind::hearts, EffectKind::pixelHeart },
             { "bubbles", TrailKind::glitter, EffectKind::pixelRing },
             { "petals", TrailKind::sakura, EffectKind::confetti },
             { "snow", TrailKind::snowflakes, std::nullopt },
             { "leaves", TrailKind::autumn, std::nullopt },
             { "pixelRainbow", TrailKind::pixels, std::nullopt },
             { "pixelBurst", std::nullopt, EffectKind::pixels },
             { "magicPuff", std::nullopt, EffectKind::snowPuff },
             { "shockwave", std::nullopt, EffectKind::pixelRing },
             { "Stars", std::nullopt, std::nullopt },
         }) {
        SCOPED_TRACE(c.stored);
        // The message quotes the word as stored, and both types call it a Kind.
        auto const failure = std::string("No Kind \"") + c.stored + "\"";
        if (c.trail)
            EXPECT_EQ(platform::decodeJson<CursorTrail>(trailJSON(c.stored)).kind, *c.trail);
        else
            test::expectDecodingFailure<CursorTrail>(trailJSON(c.stored), failure);
        if (c.effect)
            EXPECT_EQ(platform::decodeJson<ClickEffect>(effectJSON(c.stored)).kind, *c.effect);
        else
            test::expectDecodingFailure<ClickEffect>(effectJSON(c.stored), failure);
    }
}

TEST(CursorTrail, WritesCurrentWordsOnly)
{
    auto const trail = platform::decodeJson<CursorTrail>(trailJSON("fireflies"));
    // Reading fireflies and writing again replaces the word for good; the other values return
    // unchanged.
    EXPECT_EQ(platform::encodeJson(trail), R"({"kind":"glitter","color":"#FFFFFF","size":1,"amount":0.5})");
    auto const effect = platform::decodeJson<ClickEffect>(effectJSON("hearts"));
    EXPECT_EQ(platform::encodeJson(effect), R"({"kind":"pixelHeart","color":"#FFFFFF","size":1})");
}

TEST(CursorTrail, EveryKeyIsRequiredAndNumbersAreKept)
{
    // Unlike the desktop clock, these types have no defaults: a missing amount, a null size and a
    // colour that is not a hex text all fail.
    test::expectDecodingFailure<CursorTrail>(R"({"kind":"sakura","color":"#FFFFFF","size":1})");
    test::expectDecodingFailure<CursorTrail>(R"({"kind":"sakura","color":"#FFFFFF","size":null,"amount":1})");
    test::expectDecodingFailure<CursorTrail>(R"({"kind":"sakura","color":"white","size":1,"amount":1})");
    test::expectDecodingFailure<ClickEffect>(R"({"kind":"zap","color":"#FFFFFF","size":"big"})");
    test::expectDecodingFailure<ClickEffect>(R"({"kind":"zap","size":1})");
    // A size of 5 is neither clamped nor refused, and the unknown key is ignored.
    EXPECT_EQ(platform::decodeJson<ClickEffect>(R"({"kind":"zap","color":"#FFFFFF","size":5,"extra":true})"), (ClickEffect { EffectKind::zap, RGBAColor::white, 5 }));
    // The last two hex digits are alpha, 0x80 = 128. The negative amount is kept too; it only
    // means that nothing is drawn.
    EXPECT_EQ(platform::decodeJson<CursorTrail>(R"({"kind":"inkBrush","color":"#00000080","size":0.1,"amount":-2})"),
        (CursorTrail { TrailKind::inkBrush, { 0, 0, 0, 128 }, 0.1, -2 }));
}

TEST(CursorTrail, DrawsAnythingOnlyWithAPositiveAmount)
{
    EXPECT_FALSE((CursorTrail { .amount = 0 }).drawsAnything());
    // NaN fails every ordering comparison, so a test for more than 0 rejects it, whereas a test
    // for 0 or less would let it through.
    EXPECT_FALSE((CursorTrail { .amount = NAN }).drawsAnything());
    EXPECT_TRUE((CursorTrail { .amount = 0.01 }).drawsAnything());
}

TEST(CursorTrail, OfferedKindsAreAllKindsWhileNothingIsHidden)
{
    auto const trails = platform::allCases<TrailKind>();
    auto const effects = platform::allCases<EffectKind>();
    // The order must match as well as the members, because whole vectors are compared. Hiding a
    // kind will make this test fail and need a new expectation.
    EXPECT_EQ(CursorTrail::offeredKinds(), std::vector<TrailKind>(trails.begin(), trails.end()));
    EXPECT_EQ(ClickEffect::offeredKinds(), std::vector<EffectKind>(effects.begin(), effects.end()));
}
