#include "TavraKit/BuiltInPet.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/CompanionState.hpp"
#include "TavraKit/ContentError.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

PixelSprite spriteWith(std::string name, std::vector<std::string> const& animations, std::string frame = "a")
{
    PixelSprite sprite { .name = std::move(name), .width = 1, .height = 1, .palette = { { "x", RGBAColor {} } }, .frames = { { frame, { "x" } } }, .animations = {} };
    for (auto const& animation : animations)
        sprite.animations[animation] = { 1, { frame } };
    return sprite;
}

std::vector<std::string> const allAnimations { "idle", "walk", "loaf", "sleep", "jump" };

BuiltInPet mochi()
{
    return { "mochi", "Mochi", "cat", SpriteReference { "zzz", "z" }, std::nullopt };
}

std::optional<ContentError> failure(BuiltInPet const& pet, SpriteLibrary const& library)
{
    try {
        pet.validate(library);
    } catch (ContentError const& error) {
        return error;
    }
    return std::nullopt;
}

}

TEST(BuiltInPet, ReadsTheCatalogueFormAndWritesItBack)
{
    auto const json = R"({"id":"mossy","name":"Mossy","sprite":"turtle","snore":{"sprite":"zzz","frame":"z"},"movement":{"speed":0.35}})";
    auto const pet = platform::decodeJson<BuiltInPet>(json);
    EXPECT_EQ(pet, (BuiltInPet { "mossy", "Mossy", "turtle", SpriteReference { "zzz", "z" }, CompanionMovement { 0.35 } }));
    EXPECT_EQ(platform::encodeJson(pet), json);

    auto const plain = platform::decodeJson<BuiltInPet>(R"({"id":"a","name":"A","sprite":"cat","extra":1})");
    EXPECT_FALSE(plain.snore);
    EXPECT_FALSE(plain.movement);
    EXPECT_EQ(platform::encodeJson(plain), R"({"id":"a","name":"A","sprite":"cat"})");
}

TEST(BuiltInPet, RefusesEntriesMissingTextsOrWithMalformedParts)
{
    test::expectDecodingFailure<BuiltInPet>(R"({"name":"A","sprite":"cat"})");
    test::expectDecodingFailure<BuiltInPet>(R"({"id":1,"name":"A","sprite":"cat"})");
    test::expectDecodingFailure<BuiltInPet>(R"({"id":"a","name":"A","sprite":"cat","snore":{"sprite":"zzz"}})");
    test::expectDecodingFailure<BuiltInPet>(R"({"id":"a","name":"A","sprite":"cat","movement":3})");
}

TEST(BuiltInPet, ValidationReportsTheFirstMissingArt)
{
    struct Case {
        std::string what;
        std::vector<PixelSprite> sprites;
        std::optional<std::string> reason;
    };
    std::vector<Case> const cases {
        { "drawable", { spriteWith("cat", allAnimations), spriteWith("zzz", {}, "z") }, std::nullopt },
        { "no sprite", { spriteWith("zzz", {}, "z") }, "uses missing sprite cat" },
        { "no animations", { spriteWith("cat", {}), spriteWith("zzz", {}, "z") }, "sprite cat needs a \"idle\" animation" },
        { "walk before sleep", { spriteWith("cat", { "idle", "loaf", "jump" }), spriteWith("zzz", {}, "z") }, "sprite cat needs a \"walk\" animation" },
        { "no jump; held and falling need nothing more", { spriteWith("cat", { "idle", "walk", "loaf", "sleep" }), spriteWith("zzz", {}, "z") }, "sprite cat needs a \"jump\" animation" },
        { "no snore sprite", { spriteWith("cat", allAnimations) }, "snore uses missing art zzz/z" },
        { "snore only an animation", { spriteWith("cat", allAnimations), spriteWith("zzz", { "z" }, "other") }, "snore uses missing art zzz/z" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        auto const error = failure(mochi(), SpriteLibrary(c.sprites));
        ASSERT_EQ(error.has_value(), c.reason.has_value());
        if (error) {
            EXPECT_EQ(error->kind(), ContentError::Kind::invalidScene);
            EXPECT_EQ(error->name(), "pet mochi");
            EXPECT_EQ(error->reason(), *c.reason);
        }
    }
    auto const error = failure(mochi(), SpriteLibrary(std::vector { spriteWith("cat", allAnimations) }));
    EXPECT_STREQ(error->what(), "Scene \"pet mochi\": snore uses missing art zzz/z.");

    auto withoutSnore = mochi();
    withoutSnore.snore.reset();
    EXPECT_FALSE(failure(withoutSnore, SpriteLibrary(std::vector { spriteWith("cat", allAnimations) })));
}

TEST(CompanionState, StoresShortWordsAndFollowsThePetActivity)
{
    EXPECT_EQ(platform::fromRawValue<CompanionState>("walking"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<CompanionState>("move"), CompanionState::move);
    EXPECT_EQ(platform::encodeJson(CompanionState::rest), "\"rest\"");
    test::expectDecodingFailure<CompanionState>("\"loafing\"");

    struct Case {
        PetActivity activity;
        CompanionState state;
        std::string_view animation;
    };
    for (auto const& c : std::vector<Case> {
             { PetActivity::idle, CompanionState::idle, "idle" },
             { PetActivity::walking, CompanionState::move, "walk" },
             { PetActivity::loafing, CompanionState::rest, "loaf" },
             { PetActivity::sleeping, CompanionState::sleep, "sleep" },
             { PetActivity::jumping, CompanionState::jump, "jump" },
             { PetActivity::held, CompanionState::held, "jump" },
             { PetActivity::falling, CompanionState::fall, "jump" },
         }) {
        SCOPED_TRACE(std::string(platform::rawValue(c.activity)));
        EXPECT_EQ(companionState(c.activity), c.state);
        EXPECT_EQ(animationName(c.activity), c.animation);
    }
}
