/*
 * Checks the pixel art of homes and toys: the shared palette, the sprite for each style and kind,
 * and the catalogues they are loaded from. Lookups go by enum value to a sprite whose frames are
 * rows of characters, each character being a palette key. Homes have a back and a front frame and
 * no animation; toys have numbered frames with a rate. The last test feeds catalogue texts
 * straight to homesFrom and toysFrom to show what is left when entries are broken, repeated or
 * unknown.
 */
#include "TavraKit/PetToyArt.hpp"

#include "Platform/Json.hpp"
#include "TavraKit/BuiltIn/BuiltInTexts.hpp"

#include <gtest/gtest.h>

using namespace tavras;
namespace Art = PetToyArt;

TEST(PetToyArt, SharedPalette)
{
    auto const& palette = Art::palette();
    EXPECT_EQ(palette.size(), 23U);
    EXPECT_EQ(palette.at("A").hexString(), "#5FA046");
    EXPECT_EQ(palette.at("a").hexString(), "#8CCB5E");
    EXPECT_EQ(palette.at("=").hexString(), "#BFE6FF59");
    EXPECT_EQ(palette.at("2").hexString(), "#5C3A22");
    for (auto const& [key, colour] : palette)
        EXPECT_EQ(colour.a, key == "=" ? 0x59 : 0xFF) << key;
    // The dot marks an empty pixel, so it must not have a colour.
    EXPECT_FALSE(palette.contains("."));

    auto const empty = Art::sprite("blank", {});
    // No rows are allowed: the size is 0 by 0, and the one frame, "art", is still there.
    EXPECT_EQ(empty, (PixelSprite { "blank", 0, 0, palette, { { "art", {} } }, {} }));
    // Size comes from the rows, here two characters wide and three rows high. The frames are named
    // from "1" in the order given and become the "toy" animation at 14 a second.
    auto const hand = Art::handDrawnToy("toy-x", { { "ab", "cd", "ef" }, { "..", "..", ".." } });
    EXPECT_EQ(hand.width, 2);
    EXPECT_EQ(hand.height, 3);
    EXPECT_EQ(hand.animations.at("toy"), (SpriteAnimation { 14, { "1", "2" } }));
}

TEST(PetToyArt, EveryHomeAndToyHasValidArtOfItsSize)
{
    struct Home {
        HomeStyle style;
        char const* name;
        std::int64_t width, height;
        Art::NapSpot nap;
        bool frontSameAsBack;
    };
    using H = HomeStyle;
    // The automatic row expects the dog house's art and nap spot, so a style that was never
    // resolved still draws something.
    for (Home c : {
             Home { H::catTree, "home-cat-tree", 32, 29, { 0.29, 23 }, true },
             Home { H::hollowLog, "home-hollow-log", 38, 18, { 0.46, 2 }, false },
             Home { H::moonCushion, "home-moon-cushion", 34, 16, { 0.5, 5 }, false },
             Home { H::royalCushion, "home-royal-cushion", 34, 12, { 0.5, 6 }, false },
             Home { H::hayNest, "home-hay-nest", 36, 14, { 0.5, 5 }, false },
             Home { H::mossyRock, "home-mossy-rock", 36, 21, { 0.5, 2 }, false },
             Home { H::iceFloe, "home-ice-floe", 36, 12, { 0.5, 8 }, true },
             Home { H::flowerpot, "home-flowerpot", 30, 21, { 0.45, 13 }, false },
             Home { H::dogHouse, "home-dogHouse", 38, 28, { 0.5, 1 }, false },
             Home { H::nest, "home-nest", 32, 27, { 0.45, 17 }, false },
             Home { H::automatic, "home-dogHouse", 38, 28, { 0.5, 1 }, false },
         }) {
        SCOPED_TRACE(c.name);
        auto const& sprite = Art::sprite(c.style);
        EXPECT_EQ(sprite.name, c.name);
        EXPECT_EQ(sprite.width, c.width);
        EXPECT_EQ(sprite.height, c.height);
        EXPECT_EQ(Art::napSpot(c.style), c.nap);
        EXPECT_NO_THROW(sprite.validate());
        EXPECT_TRUE(sprite.animations.empty());
        // Must stop the test on a mismatch, because at() below throws for a frame that is missing.
        ASSERT_EQ(sprite.frames.size(), 2U);
        auto const& back = sprite.frames.at("back");
        auto const& front = sprite.frames.at("front");
        EXPECT_EQ(front == back, c.frontSameAsBack);
        // The front only ever leaves pixels out of the back.
        for (std::size_t y = 0; y < back.size(); ++y) {
            for (std::size_t x = 0; x < back[y].size(); ++x) {
                // Empty pixels of the front are skipped. Each other one must repeat the back's
                // character at the same place, so drawing the front over the back changes nothing
                // in the home itself.
                if (front[y][x] != '.') {
                    ASSERT_EQ(front[y][x], back[y][x]) << x << "," << y;
                }
            }
        }
    }

    struct Toy {
        ToyKind toy;
        char const* name;
        std::int64_t width, height;
        double fps;
        std::vector<std::string> frames;
    };
    using T = ToyKind;
    // Toys with a single frame have a rate as well, so framesPerSecond has to answer for still
    // toys too.
    for (Toy c : {
             Toy { T::tennisBall, "toy-tennis-ball", 10, 10, 4, { "1" } },
             Toy { T::butterfly, "toy-butterfly", 13, 9, 6, { "1", "2" } },
             Toy { T::carrot, "toy-carrot", 11, 11, 4, { "1" } },
             Toy { T::jingleBall, "toy-jingle-ball", 11, 11, 10, { "1", "2", "3", "4" } },
             Toy { T::squeakyHotdog, "toy-squeaky-hotdog", 16, 8, 4, { "1", "2" } },
             Toy { T::lettuceLeaf, "toy-lettuce-leaf", 11, 10, 4, { "1" } },
             Toy { T::sardine, "toy-sardine", 13, 8, 6, { "1", "2" } },
             Toy { T::greenLeaf, "toy-green-leaf", 11, 8, 3, { "1", "2" } },
             Toy { T::yarn, "toy-yarn", 9, 8, 14, { "1" } },
             Toy { T::bubble, "toy-bubble", 8, 8, 14, { "1", "2" } },
         }) {
        SCOPED_TRACE(c.name);
        auto const& sprite = Art::sprite(c.toy);
        EXPECT_EQ(sprite.name, c.name);
        EXPECT_EQ(sprite.width, c.width);
        EXPECT_EQ(sprite.height, c.height);
        EXPECT_EQ(Art::framesPerSecond(c.toy), c.fps);
        EXPECT_EQ(Art::frameNames(c.toy), c.frames);
        // The cast gives both sides the same signed type, which avoids a comparison between signed
        // and unsigned.
        EXPECT_EQ(Art::frameCount(c.toy), static_cast<std::int64_t>(c.frames.size()));
        EXPECT_NO_THROW(sprite.validate());
    }

    // Catalogue palettes are their own, lettered from "a".
    for (auto const& home : platform::decodeJson<std::vector<Art::HomeArt>>(BuiltInTexts::homes)) {
        EXPECT_GE(home.sprite.palette.size(), 5U) << home.id;
        EXPECT_LE(home.sprite.palette.size(), 14U) << home.id;
        EXPECT_TRUE(home.sprite.palette.contains("a")) << home.id;
    }
}

TEST(PetToyArt, CataloguesThatDoNotDecode)
{
    // One entry with an unusable sprite discards the whole list. The two homes that remain, dog
    // house and nest, do not depend on the catalogue.
    auto const homes = Art::homesFrom(R"([{"id":"cat-tree","napX":0.3,"sprite":{}}])");
    EXPECT_EQ(homes.size(), 2U);
    EXPECT_EQ(homes.at(HomeStyle::dogHouse), Art::dogHouseArt());
    EXPECT_EQ(homes.at(HomeStyle::nest), Art::nestArt());
    EXPECT_EQ(Art::toysFrom("not json").size(), 2U);

    // The first home of a style wins, the last toy of a kind; unknown ids are dropped.
    auto const house = platform::encodeJson(Art::HomeArt { "dogHouse", 0.1, 3, Art::sprite("mine", { "ab" }) });
    auto const twice = Art::homesFrom("[" + house + "," + platform::encodeJson(Art::HomeArt { "dogHouse", 0.9, 0, Art::sprite("other", { "a" }) }) + "]");
    EXPECT_EQ(twice.at(HomeStyle::dogHouse).sprite.name, "mine");
    EXPECT_EQ(twice.at(HomeStyle::dogHouse).napX, 0.1);
    auto const yarns = Art::toysFrom("[" + platform::encodeJson(Art::ToyArt { "yarn", Art::sprite("first", {}) }) + ","
        + platform::encodeJson(Art::ToyArt { "yarn", Art::sprite("second", {}) }) + ","
        + platform::encodeJson(Art::ToyArt { "jingleBall", Art::sprite("unknown", {}) }) + "]");
    // Still two: yarn takes the place of a built-in toy, and "jingleBall" is not the raw value of
    // a toy, so it is dropped.
    EXPECT_EQ(yarns.size(), 2U);
    EXPECT_EQ(yarns.at(ToyKind::yarn).name, "second");

    // A sprite without a "toy" animation has no frame names, and its rate falls back to 14.
    auto const still = Art::sprite("still", { "ab" });
    EXPECT_EQ(Art::frameNames(still), std::vector<std::string> {});
    EXPECT_EQ(Art::framesPerSecond(still), 14);
}
