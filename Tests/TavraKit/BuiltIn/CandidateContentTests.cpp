/*
 * Covers the optional extra content: sprites, pets, homes, toys, care items and looks that join
 * the built-in ones. The texts that ship are empty, so each test passes its own JSON through the
 * field it needs. Text that does not decode raises a DecodingError, while content that decodes but
 * breaks a rule raises a ContentError. Candidate sprites have to be merged into the library first,
 * because candidate pets are checked against it.
 */
#include "TavraKit/BuiltIn/CandidateContent.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/BuiltInContent.hpp"
#include "TavraKit/ContentError.hpp"
#include "TestSupport/ContentFailure.hpp"
#include "TavraKit/Look.hpp"
#include "TestSupport/DecodingFailure.hpp"

#include <gtest/gtest.h>

using namespace tavras;
using test::contentFailure;

namespace {

// A one-pixel sprite with the named animations, each showing frame "f".
std::string sprite(std::string const& name, std::vector<std::string> const& animations = {})
{
    // The name goes in unescaped, so it must not hold quotes or backslashes. The frame is one row
    // with the single palette key "a", matching the width and height of 1.
    std::string text = R"({"name":")" + name + R"(","width":1,"height":1,"palette":{"a":"#102030"},"frames":{"f":["a"]},"animations":{)";
    for (std::size_t i = 0; i < animations.size(); ++i)
        text += (i ? "," : "") + ("\"" + animations[i] + R"(":{"fps":4,"frames":["f"]})");
    return text + "}}";
}

// Kept as text because the tests below cut and replace parts of it to make faulty homes.
std::string const home = R"({"id":"nest","name":"Nest","napX":0.5,"napLift":2,"sprite":)" + sprite("nest") + R"(,"for":["mochi"]})";

}

TEST(CandidateContent, ShipsEmpty)
{
    auto const library = BuiltInContent::spriteLibrary();
    EXPECT_EQ(BuiltInContent::spriteLibraryWithCandidates(), library);
    EXPECT_EQ(library.sprites.size(), 26u);
    EXPECT_TRUE(BuiltInContent::candidatePets(library).empty());
    EXPECT_TRUE(BuiltInContent::candidateHomes().empty());
    EXPECT_TRUE(BuiltInContent::candidateToys().empty());
    EXPECT_TRUE(BuiltInContent::candidateCare().empty());
    EXPECT_TRUE(BuiltInContent::sceneCandidates({}, {}).empty());
    EXPECT_TRUE(BuiltInContent::companionCandidateIDs().empty());
    EXPECT_TRUE(BuiltInContent::sceneCandidateIDs().empty());
}

TEST(CandidateContent, CandidateSpritesJoinTheBuiltInOnesUnderNewNames)
{
    std::string const added = "[" + sprite("nest") + "]";
    auto const library = BuiltInContent::spriteLibraryWithCandidates({ .sprites = added });
    // The one new sprite comes on top of the 26 built-in ones.
    EXPECT_EQ(library.sprites.size(), 27u);
    EXPECT_TRUE(library.hasFrame("nest", "f"));

    // A name may clash with a built-in sprite or with another candidate, and both give the same
    // error. A candidate cannot replace a built-in sprite.
    std::string const clash = "[" + sprite("cat") + "]";
    EXPECT_EQ(contentFailure([&] { BuiltInContent::spriteLibraryWithCandidates({ .sprites = clash }); }),
        ContentError::invalidSprite("cat", "is defined twice"));
    std::string const twice = "[" + sprite("nest") + "," + sprite("nest") + "]";
    EXPECT_EQ(contentFailure([&] { BuiltInContent::spriteLibraryWithCandidates({ .sprites = twice }); }),
        ContentError::invalidSprite("nest", "is defined twice"));
    // The text must be an array, so an object fails while decoding, before names are compared.
    EXPECT_THROW(BuiltInContent::spriteLibraryWithCandidates({ .sprites = "{}" }), platform::DecodingError);
}

TEST(CandidateContent, PetsReadAsBuiltInPetsAndValidateAgainstTheLibrary)
{
    auto const pet = platform::decodeJson<CandidatePet>(R"({"id":"mochi2","name":"Mochi","sprite":"cat"})");
    EXPECT_EQ(pet.id(), "mochi2");
    // A missing remakeOf and an explicit null both read as none, but a number is refused rather
    // than ignored.
    EXPECT_EQ(pet.remakeOf, std::nullopt);
    EXPECT_EQ(platform::decodeJson<CandidatePet>(R"({"id":"m","name":"M","sprite":"cat","remakeOf":null})").remakeOf, std::nullopt);
    EXPECT_EQ(platform::decodeJson<CandidatePet>(R"({"id":"m","name":"M","sprite":"cat","remakeOf":"mochi"})").remakeOf, "mochi");
    test::expectDecodingFailure<CandidatePet>(R"({"id":"m","name":"M","sprite":"cat","remakeOf":3})");
    test::expectDecodingFailure<CandidatePet>(R"({"id":"m","sprite":"cat"})");

    // The ferret lacks "loaf" and the otter has all five animations, so just one of the two can
    // serve as a pet. The library itself accepts both.
    std::string const sprites = "[" + sprite("ferret", { "idle", "walk", "sleep", "jump" }) + "," + sprite("otter", { "idle", "walk", "loaf", "sleep", "jump" }) + "]";
    auto const library = BuiltInContent::spriteLibraryWithCandidates({ .sprites = sprites });

    // The second pet uses the built-in cat, so candidates may draw on sprites from either source.
    std::string const good = R"([{"id":"otter","name":"Otter","sprite":"otter","remakeOf":"puddle"},{"id":"mochi2","name":"Mochi","sprite":"cat"}])";
    auto const pets = BuiltInContent::candidatePets(library, { .pets = good });
    ASSERT_EQ(pets.size(), 2u);
    EXPECT_EQ(pets[0].remakeOf, "puddle");
    EXPECT_EQ(pets[1].id(), "mochi2");

    // The valid otter comes first, yet the call still fails as a whole because of the ferret.
    std::string const bad = R"([{"id":"otter","name":"Otter","sprite":"otter"},{"id":"ferret","name":"Ferret","sprite":"ferret"}])";
    auto const error = contentFailure([&] { BuiltInContent::candidatePets(library, { .pets = bad }); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ContentError::Kind::invalidScene);
    EXPECT_EQ(error->name(), "pet ferret");
    // Looks for the quoted animation name alone, leaving the rest of the wording free to change.
    EXPECT_NE(error->reason().find("\"loaf\""), std::string::npos);
}

TEST(CandidateContent, HomesAndToysNeedEveryKeyAndSoundArt)
{
    auto const read = platform::decodeJson<CandidateHome>(home);
    EXPECT_EQ(read.id, "nest");
    EXPECT_EQ(read.napX, 0.5);
    EXPECT_EQ(read.napLift, 2);
    EXPECT_EQ(read.sprite.name, "nest");
    EXPECT_EQ(read.suits, std::vector<std::string> { "mochi" });
    EXPECT_EQ(platform::decodeJson<CandidateHome>(platform::encodeJson(read)), read);
    // The JSON key is "for" although the member is called suits; the round trip above would not
    // notice a renamed key.
    EXPECT_NE(platform::encodeJson(read).find(R"("for":["mochi"])"), std::string::npos);

    // Changes the first match in a copy of home. The searched text must occur: otherwise find
    // gives npos and replace throws.
    auto replaced = [&](std::string const& from, std::string const& to) {
        auto text = home;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // An empty list is allowed, but leaving the key out is not, nor is the member's own name in
    // its place. napLift must be a whole number, and napX a number rather than text.
    EXPECT_TRUE(platform::decodeJson<CandidateHome>(replaced(R"("for":["mochi"])", R"("for":[])")).suits.empty());
    test::expectDecodingFailure<CandidateHome>(replaced(R"(,"for":["mochi"])", ""));
    test::expectDecodingFailure<CandidateHome>(replaced(R"("for")", R"("suits")"));
    test::expectDecodingFailure<CandidateHome>(replaced(R"("napLift":2)", R"("napLift":2.5)"));
    test::expectDecodingFailure<CandidateHome>(replaced(R"("napX":0.5)", R"("napX":"0.5")"));

    // Has each key a home needs, so it decodes; the sprite's width of 0 is what gets it refused,
    // as a ContentError.
    std::string const broken = R"({"id":"box","name":"Box","napX":0,"napLift":0,"sprite":{"name":"box","width":0,"height":1,"palette":{},"frames":{},"animations":{}},"for":[]})";
    EXPECT_EQ(BuiltInContent::candidateHomes({ .homes = "[" + home + "]" }).size(), 1u);
    auto const homeError = contentFailure([&] { BuiltInContent::candidateHomes({ .homes = "[" + home + "," + broken + "]" }); });
    ASSERT_TRUE(homeError);
    EXPECT_EQ(homeError->kind(), ContentError::Kind::invalidSprite);
    EXPECT_EQ(homeError->name(), "box");

    std::string const toy = R"({"id":"ball","name":"Ball","sprite":)" + sprite("ball") + R"(,"for":["mochi","bean"]})";
    auto const toys = BuiltInContent::candidateToys({ .toys = "[" + toy + "]" });
    ASSERT_EQ(toys.size(), 1u);
    EXPECT_EQ(toys[0].suits, (std::vector<std::string> { "mochi", "bean" }));
    EXPECT_EQ(platform::decodeJson<CandidateToy>(platform::encodeJson(toys[0])), toys[0]);
    test::expectDecodingFailure<CandidateToy>(R"({"id":"ball","name":"Ball","sprite":)" + sprite("ball") + "}");
    // The frame uses "x", which the empty palette does not define, so the art is refused although
    // its size is right.
    auto const toyError = contentFailure([&] { BuiltInContent::candidateToys({ .toys = R"([{"id":"t","name":"T","sprite":{"name":"t","width":1,"height":1,"palette":{},"frames":{"f":["x"]},"animations":{}},"for":[]}])" }); });
    ASSERT_TRUE(toyError);
    EXPECT_EQ(toyError->name(), "t");
}

TEST(CandidateContent, CareItemsNameTheirSprite)
{
    CandidateCare const care { "brush", "Brush", "care-sparkle" };
    EXPECT_EQ(platform::encodeJson(care), R"({"id":"brush","name":"Brush","sprite":"care-sparkle"})");
    EXPECT_EQ(platform::decodeJson<CandidateCare>(platform::encodeJson(care)), care);
    test::expectDecodingFailure<CandidateCare>(R"({"id":"brush","name":"Brush"})");
    // The sprite "nowhere" is accepted: this call is given no library, so whoever uses the item
    // has to cope with a name that leads to no sprite.
    EXPECT_EQ(BuiltInContent::candidateCare({ .care = R"([{"id":"brush","name":"Brush","sprite":"nowhere"}])" }), (std::vector { CandidateCare { "brush", "Brush", "nowhere" } }));
    EXPECT_THROW(BuiltInContent::candidateCare({ .care = R"([{"id":"brush"}])" }), platform::DecodingError);
}

TEST(CandidateContent, SceneCandidatesAreValidatedLooks)
{
    std::string const good = R"({"id":"candidate.dusk","name":"Dusk","backdrop":{"kind":"scene","sceneID":"dusk"}})";
    // The first two arguments are the known scene and pet IDs. The look passes because "dusk" is
    // listed, and the same text fails below with an empty set.
    auto const looks = BuiltInContent::sceneCandidates({ "dusk" }, {}, { .looks = "[" + good + "]" });
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].id, "candidate.dusk");

    auto const error = contentFailure([&] { BuiltInContent::sceneCandidates({}, {}, { .looks = "[" + good + "]" }); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ContentError::Kind::invalidLook);
    EXPECT_EQ(error->name(), "Dusk");
    // Here the look lacks required keys, so it fails in decoding and is not validated.
    EXPECT_THROW(BuiltInContent::sceneCandidates({}, {}, { .looks = R"([{"id":"x"}])" }), platform::DecodingError);
}
