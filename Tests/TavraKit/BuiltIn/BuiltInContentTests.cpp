/*
 * Guards the sprites, scenes, pets and looks that come with the program: their names, order, sizes
 * and counts, and the errors raised when a part refers to something absent. The sprite library
 * comes first; scenes and pets are checked against it, and looks against the IDs of those scenes
 * and pets. The tests share one library and make failures by handing over a copy with a sprite
 * taken out or an empty set of IDs.
 */
#include "TavraKit/BuiltIn/BuiltInContent.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/BuiltInTexts.hpp"
#include "TavraKit/ContentError.hpp"
#include "TavraKit/Look.hpp"
#include "TavraKit/PetActivity.hpp"
#include "TestSupport/ContentFailure.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavras;
using test::contentFailure;

namespace {

SpriteLibrary const& library()
{
    // Built on first use and then shared by the tests, which is why it is handed out as const.
    static SpriteLibrary const built = BuiltInContent::spriteLibrary();
    return built;
}

SpriteLibrary libraryWithout(std::string const& name)
{
    // Works on a copy, so the shared library stays whole. Erasing a name that is not there does
    // nothing, so a misspelt name would leave the library complete.
    auto result = library();
    result.sprites.erase(name);
    return result;
}

std::set<std::string> sceneIDs()
{
    // A set suits looks, which takes the IDs in this form, and makes it easy to find the unused
    // ones later.
    std::set<std::string> ids;
    for (auto const& scene : BuiltInContent::scenes(library()))
        ids.insert(scene.id);
    return ids;
}

std::set<std::string> petIDs()
{
    std::set<std::string> ids;
    for (auto const& pet : BuiltInContent::pets(library()))
        ids.insert(pet.id);
    return ids;
}

}

TEST(BuiltInContent, SpriteLibraryHoldsTheTwentySixSpritesAndIsTheSameEachTime)
{
    std::vector<std::string> names;
    for (auto const& [name, sprite] : library().sprites)
        names.push_back(name);
    std::vector<std::string> expected { "cat", "cat-black", "clouds", "sparkle", "zzz", "clouds-white", "clouds-pink", "clouds-mist", "birds",
        "firefly", "koi", "leaf", "petal", "comet", "beagle", "pug", "lamb", "fawn", "turtle", "penguin", "duckling", "snail", "care-heart",
        "care-food", "care-sparkle", "care-bubble" };
    // The names are collected in the order the library iterates, so the equality holds only if
    // that order is by name.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    // Builds a second library and compares it in full with the shared one.
    EXPECT_EQ(BuiltInContent::spriteLibrary(), library());
}

TEST(BuiltInContent, SpritesHaveTheListedSizesFramesAndAnimations)
{
    struct Case {
        std::string name;
        std::int64_t width, height;
        std::size_t frames;
        std::vector<std::tuple<std::string, double, std::size_t>> animations;
    };
    // Holds what the pets have in common: idle and loaf at 4 frames a second, a loaf of 30 steps,
    // a sleep of 2 at one a second and a jump of 16. Only the idle length and the walk vary. The
    // lengths count steps, not pictures: the cat has 16 frames but an idle of 70 steps, so frames
    // recur.
    auto pet = [](std::size_t idle, double walkFps, std::size_t walk) {
        return std::vector<std::tuple<std::string, double, std::size_t>> { { "idle", 4, idle }, { "walk", walkFps, walk }, { "loaf", 4, 30 },
            { "sleep", 1, 2 }, { "jump", 8, 16 } };
    };
    std::vector<Case> const cases {
        { "cat", 22, 16, 16, pet(70, 7, 4) },
        { "cat-black", 22, 16, 16, pet(70, 7, 4) },
        { "clouds", 28, 9, 2, {} },
        { "sparkle", 5, 5, 1, {} },
        { "zzz", 4, 4, 1, {} },
        { "clouds-white", 40, 12, 3, {} },
        { "clouds-pink", 40, 12, 3, {} },
        { "clouds-mist", 40, 12, 3, {} },
        { "birds", 30, 14, 4, {} },
        { "firefly", 3, 3, 2, {} },
        { "koi", 12, 7, 2, {} },
        { "leaf", 3, 3, 3, {} },
        { "petal", 3, 2, 2, {} },
        { "comet", 18, 5, 1, {} },
        { "beagle", 28, 18, 17, pet(72, 6, 4) },
        { "pug", 26, 18, 22, pet(84, 12, 8) },
        { "lamb", 26, 18, 22, pet(84, 12, 8) },
        { "fawn", 26, 22, 22, pet(84, 12, 8) },
        { "turtle", 26, 15, 22, pet(84, 8, 8) },
        { "penguin", 18, 18, 16, pet(84, 6, 4) },
        { "duckling", 18, 16, 16, pet(84, 8, 4) },
        { "snail", 24, 17, 16, pet(84, 4, 4) },
        { "care-heart", 9, 8, 3, { { "beat", 3, 2 } } },
        { "care-food", 14, 8, 2, {} },
        { "care-sparkle", 9, 9, 3, { { "twinkle", 8, 4 } } },
        { "care-bubble", 12, 10, 4, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const* sprite = library()[c.name];
        // The lookup gives a pointer, so a missing sprite must end the test here before it is
        // dereferenced.
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->width, c.width);
        EXPECT_EQ(sprite->height, c.height);
        EXPECT_EQ(sprite->frames.size(), c.frames);
        // Equal counts together with the lookups by name below rule out an extra animation.
        EXPECT_EQ(sprite->animations.size(), c.animations.size());
        for (auto const& [name, fps, length] : c.animations) {
            SCOPED_TRACE(name);
            // Stops before at, which would throw for an absent name.
            ASSERT_TRUE(sprite->animations.contains(name));
            EXPECT_EQ(sprite->animations.at(name).fps, fps);
            EXPECT_EQ(sprite->animations.at(name).frames.size(), length);
        }
    }
    // The table above counts frames but does not name them; these are checked by name, as a scene
    // or pet refers to them that way.
    EXPECT_TRUE(library().hasFrame("zzz", "z"));
    for (auto frame : { "puff-1", "puff-2", "wisp" })
        EXPECT_TRUE(library().hasFrame("clouds-mist", frame));
    for (auto frame : { "on", "dim" })
        EXPECT_TRUE(library().hasFrame("firefly", frame));
    for (auto frame : { "full", "empty" })
        EXPECT_TRUE(library().hasFrame("care-food", frame));
    for (auto frame : { "bubble", "hungry", "sleepy", "happy" })
        EXPECT_TRUE(library().hasFrame("care-bubble", frame));
}

TEST(BuiltInContent, PetAnimationsMove)
{
    // Each activity shows more than one picture, so the pet never looks frozen.
    for (auto const& pet : BuiltInContent::pets(library())) {
        SCOPED_TRACE(pet.id);
        auto const& sprite = *library()[pet.sprite];
        for (auto name : { "idle", "walk", "loaf", "sleep", "jump" }) {
            SCOPED_TRACE(name);
            auto const& frames = sprite.animations.at(name).frames;
            // Collects the pixel rows rather than the frame names, so two names with the same
            // picture count once. An animation that merely switches between equal frames fails.
            std::set<std::vector<std::string>> pictures;
            for (auto const& frame : frames)
                pictures.insert(sprite.frames.at(frame));
            EXPECT_GE(pictures.size(), 2u);
        }
    }
}

TEST(BuiltInContent, ScenesAreTheSixteenInOrder)
{
    auto const scenes = BuiltInContent::scenes(library());
    ASSERT_EQ(scenes.size(), 16u);
    EXPECT_EQ(scenes.front().id, "sakura-hills");
    EXPECT_EQ(scenes.back().id, "waterfall-cliffs");
    for (auto const& scene : scenes) {
        SCOPED_TRACE(scene.id);
        EXPECT_EQ(scene.pixelArt.pixelScale, 4);
        // The picture's file name follows from the ID, as in "sakura-hills.png", so renaming a
        // scene means renaming its picture too.
        EXPECT_EQ(scene.pixelArt.picture, scene.id + ".png");
    }
    // These checks go by position, so they also break if scenes change places.
    EXPECT_TRUE(scenes[9].pixelArt.aurora);
    EXPECT_EQ(scenes[1].pixelArt.props->size(), 2u);
    EXPECT_EQ(scenes[8].pixelArt.props->size(), 4u);
    EXPECT_EQ(BuiltInContent::scenes(library()), scenes);
}

TEST(BuiltInContent, PetsFollowTheCompanionIDs)
{
    auto const pets = BuiltInContent::pets(library());
    std::vector<std::string> ids;
    for (auto const& pet : pets)
        ids.push_back(pet.id);
    // Compares the order as well as the members, so a new pet has to be put in the same place in
    // both lists.
    EXPECT_EQ(ids, BuiltInContent::finalCompanionIDs());
    EXPECT_EQ(pets[6].movement, CompanionMovement { 0.35 });
    EXPECT_EQ(pets[0].snore, (SpriteReference { "zzz", "z" }));
}

TEST(BuiltInContent, PetsFailOnTheFirstPetWhenTheSnoreArtIsMissing)
{
    // Taking away zzz breaks the snore of mochi, the first pet, and loading stops there rather
    // than gathering errors.
    auto const error = contentFailure([] { BuiltInContent::pets(libraryWithout("zzz")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ContentError::Kind::invalidScene);
    // A pet's error puts "pet " before its ID, whereas a scene's error below gives the bare ID.
    // The reason names the art as sprite/frame.
    EXPECT_EQ(error->name(), "pet mochi");
    EXPECT_EQ(error->reason(), "snore uses missing art zzz/z");
}

TEST(BuiltInContent, ScenesFailOnTheFirstSceneMissingItsArt)
{
    // Missing art is found when the scenes are loaded, not when they are drawn.
    auto const error = contentFailure([] { BuiltInContent::scenes(libraryWithout("birds")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->name(), "sakura-hills");
    EXPECT_EQ(error->reason(), "drifters uses missing art birds/flap-1");
}

TEST(BuiltInContent, ALibraryRefusesASpriteNamedTwice)
{
    auto const cat = *library()["cat"];
    // The two cats are identical and have another sprite between them, so the check must neither
    // excuse equal copies nor look just at neighbours.
    auto const error = contentFailure([&] { SpriteLibrary(std::vector { cat, *library()["zzz"], cat }); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ContentError::Kind::invalidSprite);
    EXPECT_EQ(error->name(), "cat");
    EXPECT_EQ(error->reason(), "is defined twice");
}

TEST(BuiltInContent, CandidateSetsShipEmpty)
{
    EXPECT_TRUE(BuiltInContent::companionCandidateIDs().empty());
    EXPECT_TRUE(BuiltInContent::sceneCandidateIDs().empty());
}

TEST(BuiltInContent, LooksAreTheTwentyFiveInOrder)
{
    auto const looks = BuiltInContent::looks(sceneIDs(), petIDs());
    ASSERT_EQ(looks.size(), 25u);
    EXPECT_EQ(looks.front().id, "builtin.mac-default");
    EXPECT_EQ(looks.back().id, "builtin.picnic-in-the-park");
    EXPECT_EQ(looks[15].id, "builtin.blue-hour-pines");
    EXPECT_EQ(BuiltInContent::looks(sceneIDs(), petIDs()), looks);

    std::set<std::string> usedScenes, usedPets;
    // Keeps the position of the first look with a scene: value_or holds on to an index once it is
    // set.
    std::optional<std::size_t> firstScene;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        auto const& look = looks[i];
        SCOPED_TRACE(look.id);
        EXPECT_TRUE(look.isBuiltIn());
        if (look.backdrop.kind == Backdrop::Kind::scene) {
            usedScenes.insert(*look.backdrop.sceneID);
            firstScene = firstScene.value_or(i);
        }
        if (look.backdrop.kind == Backdrop::Kind::slideshow) {
            // Must stop the test if it fails, since front on an empty list is undefined.
            ASSERT_EQ(look.backdrop.slides->size(), 1u);
            auto const& file = look.backdrop.slides->front().file;
            EXPECT_TRUE(file.starts_with("scene-") && file.ends_with(".heic")) << file;
            // A single photo has nothing to change to, and these looks leave the time out, unlike
            // the fallback photo with its 20 seconds.
            EXPECT_FALSE(look.backdrop.slideSeconds);
        }
        if (look.companion)
            usedPets.insert(look.companion->builtInID);
        if (look.clock) {
            EXPECT_TRUE(look.clock->showsDate);
        }
        EXPECT_TRUE(look.displayBackdrops.empty() && look.displayEffects.empty());
        EXPECT_FALSE(look.cursorTrail || look.clickEffect || look.dockWidgets || look.basedOn || look.formerSound || look.formerAlertSound);
    }
    EXPECT_EQ(firstScene, 5u);
    // Holds in both directions: each pet appears in some look, and no look names a pet outside the
    // list.
    EXPECT_EQ(usedPets, petIDs());
    // Starts from all 16 scenes and strikes out the used ones. A scene that gains its first look
    // must be taken off this list of four, and a new scene without a look added.
    auto unused = sceneIDs();
    for (auto const& id : usedScenes)
        unused.erase(id);
    EXPECT_EQ(unused, (std::set<std::string> { "deep-space", "harbour-village", "mountain-village", "stormy-sea" }));
}

TEST(BuiltInContent, TheDefaultLookLeavesTheMacAsItWas)
{
    auto const mac = BuiltInContent::looks(sceneIDs(), petIDs()).front();
    // Starts from an empty Look and sets just the listed fields, so an extra part in the default
    // look would break the comparison.
    Look expected;
    expected.id = "builtin.mac-default";
    expected.name = "Default";
    expected.summary = "Your Mac exactly as it was: your wallpaper, your Dock, nothing added.";
    expected.accent = *RGBAColor::fromHex("#A0A0B0");
    expected.backdrop = Backdrop::desktop();
    expected.iconStyle = SceneIconStyle {};
    expected.iconStyle->choice = IconStyleChoice::original;
    // Copied after the choice is set, so folders get the same original style as icons.
    expected.folderStyle = expected.iconStyle;
    expected.trashLook = SceneTrashStyle {};
    expected.trashLook->choice = TrashIconChoice::own;
    EXPECT_EQ(mac, expected);
}

TEST(BuiltInContent, TheCabinLookHoldsExactlyItsListedParts)
{
    // Compares parsed JSON instead of decoded looks, so a key that decoding would ignore or fill
    // with a default still counts.
    auto const texts = platform::parseJson(BuiltInTexts::looks);
    auto const expected = platform::parseJson(R"({"id":"builtin.snowed-in-cabin","name":"Snowed-In Cabin",
        "summary":"Snow piling up round a little cabin in the pines, a cat at the door.","accent":"#E8A46B",
        "backdrop":{"kind":"scene","sceneID":"cozy-cabin"},"effects":[{"kind":"snow","intensity":0.45}],
        "companion":{"kind":"builtIn","builtInID":"mochi","name":"Mochi"},
        "folderIcons":{"color":"#1E3A5A","emblem":"snowflake","emblemColor":"#C9FFE6"},
        "clock":{"style":"pixel","position":"top","color":"#FFF4E6","size":0.9,"showsDate":true},
        "menuBar":{"color":"#1E2238AA"},"notch":{"style":"frostRim","color":"#FFFFFF"},
        "dockDecoration":{"tint":"#1E3A5A78","topper":"snowDrift","motion":"crystalSnow","color":"#FFFFFF","topperColor":"#FFFFFF","motionColor":"#3DFFA8"},
        "menuBarDecoration":{"motion":"snow","trim":"icicles","color":"#FFFFFF","intensity":1.0},
        "iconStyle":{"choice":"frost"},"folderStyle":{"choice":"frost"},"trashLook":{"choice":"likeApps"},"collection":"cozy"})");
    EXPECT_EQ(texts.at(5), expected);
}

TEST(BuiltInContent, LooksFailOnTheFirstSceneLookWithoutSceneIDs)
{
    // With no scene IDs the first five looks pass, since they use no scene; the sixth is the first
    // to fail. The error carries the look's display name, not its ID.
    auto const error = contentFailure([&] { BuiltInContent::looks({}, petIDs()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ContentError::Kind::invalidLook);
    EXPECT_EQ(error->name(), "Snowed-In Cabin");
    auto const looks = platform::decodeJson<std::vector<Look>>(BuiltInTexts::looks);
    // Validating that look directly must give an equal error, which shows that loading passes it
    // on unchanged.
    auto const direct = contentFailure([&] { looks[5].validate({}, petIDs()); });
    EXPECT_EQ(error, direct);
}

TEST(BuiltInContent, EveryTextIsAscii)
{
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // the comparison.
    for (auto text : { BuiltInTexts::sprites1, BuiltInTexts::sprites2, BuiltInTexts::scenes, BuiltInTexts::pets, BuiltInTexts::looks })
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
}
