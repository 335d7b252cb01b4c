/*
 * Checks which play options a pet gets for its companion id, and how ids and raw values map to
 * toys, pet kinds and run speeds. The first test walks a table of ids and requires each menu to
 * list the options that use a toy before those that do not. The second looks up ids and raw values
 * directly, with near misses such as a capital letter or no id at all, to pin what an unmatched
 * lookup returns.
 */
#include "TavraKit/PetActions.hpp"
#include "TavraKit/PetKind.hpp"

#include <gtest/gtest.h>

using namespace tavras;

namespace {

std::vector<std::string> titles(std::vector<PlayOption> const& options)
{
    std::vector<std::string> result;
    for (auto const& option : options)
        result.push_back(option.title);
    return result;
}

}

TEST(PetActions, MenuIsTheToysThenTheTricks)
{
    // Ids match by exact case, so "Scout" gets the same fallback as an unknown id or none,
    // although "scout" has a menu of its own.
    std::vector<PlayOption> const fallback { { PlayKind::fetch, ToyKind::tennisBall, "Throw a Ball" }, { PlayKind::dance, std::nullopt, "Dance" } };
    EXPECT_EQ(PetActions::options(std::nullopt), fallback);
    EXPECT_EQ(PetActions::options("boo"), fallback);
    EXPECT_EQ(PetActions::options("Scout"), fallback);

    struct Case {
        char const* id;
        std::vector<std::string> titles;
    };
    for (Case c : {
             Case { "scout", { "Throw a Ball", "Throw the Hot Dog", "Roll Over" } },
             Case { "bean", { "Throw the Hot Dog", "Throw a Ball", "Roll Over" } },
             Case { "pebble", { "Toss a Sardine", "Blow Bubbles", "Belly Slide" } },
             Case { "mochi", { "Roll the Yarn", "Roll the Jingle Ball", "Let a Butterfly Loose" } },
             Case { "shelly", { "Give a Leaf", "Give Some Lettuce" } },
             Case { "puddle", { "Blow Bubbles", "Waddle Dance" } },
         }) {
        SCOPED_TRACE(c.id);
        auto const menu = PetActions::options(std::string(c.id));
        EXPECT_EQ(titles(menu), c.titles);
        // Latches at the first option without a toy; a toy found later in the same menu then fails
        // the check.
        bool trick = false;
        for (auto const& option : menu) {
            // Toys come first, each with its kind's use of a toy.
            EXPECT_EQ(option.toy.has_value(), usesToy(option.kind)) << option.title;
            if (!option.toy)
                trick = true;
            else
                EXPECT_FALSE(trick) << "a toy after a trick";
        }
    }

    EXPECT_EQ(play(ToyKind::squeakyHotdog), (PlayOption { PlayKind::fetch, ToyKind::squeakyHotdog, "Throw the Hot Dog" }));
    for (auto toy : platform::allCases<ToyKind>())
        EXPECT_EQ(play(toy).toy, toy);
}

TEST(PetActions, ToysAndKindsOfPet)
{
    // The raw value differs from the enumerator's spelling: the hyphenated text matches, the
    // camel-case one gives nullopt.
    EXPECT_EQ(platform::fromRawValue<ToyKind>("jingle-ball"), ToyKind::jingleBall);
    EXPECT_EQ(platform::fromRawValue<ToyKind>("jingleBall"), std::nullopt);
    EXPECT_TRUE(spinsWhenRolling(ToyKind::yarn));
    EXPECT_TRUE(spinsWhenRolling(ToyKind::tennisBall));
    EXPECT_FALSE(spinsWhenRolling(ToyKind::jingleBall));

    struct Case {
        std::optional<std::string> id;
        PetKind kind;
        double speed;
    };
    for (Case c : { Case { "scout", PetKind::dog, 4.2 }, Case { "bean", PetKind::dog, 4.2 }, Case { "shadow", PetKind::cat, 3.6 },
             Case { "pebble", PetKind::penguin, 2.2 }, Case { "Scout", PetKind::other, 3.0 }, Case { "", PetKind::other, 3.0 },
             Case { std::nullopt, PetKind::other, 3.0 } }) {
        SCOPED_TRACE(c.id.value_or("none"));
        EXPECT_EQ(PetKinds::of(c.id), c.kind);
        // Compared exactly, so a factor must equal the table's literal to the last bit.
        EXPECT_EQ(runSpeedFactor(PetKinds::of(c.id)), c.speed);
    }
}
