/*
 * Checks which home a pet ends up in and how the stored choice is read and written. A home comes
 * from the style stored under the companion's key, then from the pairing for its id, then from a
 * general default. The pairing test guards the table behind the second step, and the reading test
 * shows how damaged JSON is reduced to a usable PetHome.
 */
#include "TavraKit/CompanionPairing.hpp"
#include "TavraKit/PetHome.hpp"

#include "Platform/Json.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace tavras;

namespace {

CompanionChoice choice(std::string id)
{
    return CompanionChoice::builtIn(id, "Anyone", {});
}

PetHome read(std::string const& json)
{
    return platform::decodeJson<PetHome>(json);
}

}

TEST(PetHome, PairingGivesEveryHomeToOneCompanion)
{
    // A multiset keeps repeats, so a home shared by two companions counts 2 and fails, as does one
    // left out with 0.
    std::multiset<HomeStyle> homes;
    for (auto const& [id, pairing] : CompanionPairing::byCompanionID())
        homes.insert(pairing.home);
    for (auto style : platform::allCases<HomeStyle>())
        EXPECT_EQ(homes.count(style), style == HomeStyle::automatic ? 0U : 1U) << platform::rawValue(style);
    EXPECT_EQ(CompanionPairing::byCompanionID().at("bean"), (CompanionPairing { HomeStyle::royalCushion, { ToyKind::squeakyHotdog, ToyKind::tennisBall } }));
    EXPECT_EQ(title(HomeStyle::automatic), "Best fit");
    EXPECT_EQ(title(HomeStyle::dogHouse), "Dog house");
    EXPECT_EQ(platform::rawValue(HomeStyle::dogHouse), "dogHouse");
    EXPECT_EQ(platform::rawValue(HomeStyle::iceFloe), "ice-floe");
}

TEST(PetHome, ResolvedStyle)
{
    struct Case {
        char const* name;
        std::string id;
        std::optional<HomeStyle> stored;
        HomeStyle resolved;
    };
    // A stored automatic acts like no entry at all: both go on to the pairing, and without a
    // pairing to the moon cushion. Any other stored style wins over the pairing.
    for (Case c : {
             Case { "paired, nothing stored", "scout", std::nullopt, HomeStyle::dogHouse },
             Case { "paired, best fit stored", "scout", HomeStyle::automatic, HomeStyle::dogHouse },
             Case { "paired, a pick stored", "scout", HomeStyle::iceFloe, HomeStyle::iceFloe },
             Case { "unpaired", "boo", std::nullopt, HomeStyle::moonCushion },
             Case { "unpaired with a pick", "boo", HomeStyle::nest, HomeStyle::nest },
         }) {
        SCOPED_TRACE(c.name);
        PetHome home;
        if (c.stored)
            home.styles[PetHome::key(choice(c.id))] = *c.stored;
        EXPECT_EQ(home.style(choice(c.id)), c.stored.value_or(HomeStyle::automatic));
        EXPECT_EQ(home.resolvedStyle(choice(c.id)), c.resolved);
    }
    EXPECT_EQ(HomeStyles::resolved(HomeStyle::automatic, std::nullopt), HomeStyle::moonCushion);
    EXPECT_EQ(HomeStyles::resolved(HomeStyle::hayNest, std::nullopt), HomeStyle::hayNest);
    EXPECT_EQ(HomeStyles::resolved(HomeStyle::hayNest, "scout"), HomeStyle::hayNest);
    // The key is built from the id; the display name plays no part, so renaming keeps the stored
    // home.
    EXPECT_EQ(PetHome::key(CompanionChoice::builtIn("pebble", "Sir Waddles", {})), "builtin:pebble");
}

TEST(PetHome, ReadsLeniently)
{
    struct Case {
        char const* json;
        PetHome home;
    };
    using H = HomeStyle;
    // An unknown style name drops just its own entry, as "dog-house" shows. A value that is no
    // string, such as 4, drops the whole map, including the valid nest beside it. An unknown place
    // falls back to the desktop.
    for (Case c : {
             Case { "{}", {} },
             Case { R"({"place":"none"})", { PetHome::Place::none, {} } },
             Case { R"({"place":"None","styles":{"builtin:mochi":"hollow-log"}})", { PetHome::Place::desktop, { { "builtin:mochi", H::hollowLog } } } },
             Case { R"({"place":3})", {} },
             Case { R"({"styles":{"builtin:a":"dog-house","builtin:b":"dogHouse"}})", { PetHome::Place::desktop, { { "builtin:b", H::dogHouse } } } },
             Case { R"({"styles":{"builtin:a":"nest","builtin:b":4}})", {} },
             Case { R"({"styles":["nest"]})", {} },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(read(c.json), c.home);
    }
    EXPECT_THROW(read("[]"), platform::DecodingError);

    // The cap applies before invalid entries are dropped.
    platform::Json many = platform::Json::object();
    for (int i = 0; i < 250; ++i) {
        char key[32];
        // Zero padding makes the text order of the keys match their numbers, so the first 200 are
        // 000 to 199.
        std::snprintf(key, sizeof key, "builtin:%03d", i);
        many[key] = i % 2 == 0 ? "nest" : "no-such-home";
    }
    // Half of the 200 kept entries are valid, which gives 100. Dropping the invalid ones first
    // would leave 125.
    EXPECT_EQ(read(platform::writeJson({ { "styles", many } })).styles.size(), 100U);
    for (auto& [key, value] : many.items())
        value = "ice-floe";
    EXPECT_EQ(read(platform::writeJson({ { "styles", many } })).styles.size(), 200U);

    PetHome const home { PetHome::Place::none, { { "builtin:scout", H::dogHouse }, { "builtin:mochi", H::automatic } } };
    auto const json = platform::encodeJson(home);
    // The keys come out sorted, with mochi before scout although it was listed second, and a
    // stored automatic is written like any other style.
    EXPECT_EQ(json, R"({"place":"none","styles":{"builtin:mochi":"automatic","builtin:scout":"dogHouse"}})");
    EXPECT_EQ(read(json), home);
}
